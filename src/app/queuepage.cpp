/*
 * Shows the queue and turns clicks into calls on its model and runner. The page keeps no copy of
 * the items: it looks up the selected id in the model whenever it needs one. A change of selection
 * or of the model leads to selectionChanged(), which renews the details and then the buttons; a
 * change of the running state renews the buttons alone. Results open through the function given to
 * the constructor, while a noise item that can still be marked goes to the noise page by signal.
 */
#include "app/queuepage.h"

#include "app/mainwindow.h"
#include "app/noisepage.h"
#include "app/pagewidgets.h"
#include "app/queuehost.h"
#include "app/queueview.h"
#include "core/queue/queuejobs.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QUrl>

namespace qor {

// The controls are made first, then described, laid out and chained for the Tab key, and connected
// last. The connections use m_view, its selection model and the combo box, so these must exist by
// then.
QueuePage::QueuePage(QueueHost &queue, std::function<void(const QUrl &)> open, QWidget *pages)
    : QWidget(pages), m_queue(queue), m_open(std::move(open))
{
    setObjectName(QStringLiteral("abaQueue"));
    QLabel *heading = makeLabel(this, QStringLiteral("lblQueueHeading"),
                                tr("Many files through each job, one after another."), TextStyle::Heading);
    QLabel *tagline =
        makeLabel(this, QStringLiteral("lblQueueTagline"),
                  tr("Add items with \"Add to queue\" on each page, or many files with \"Add files...\"."),
                  TextStyle::Tagline);
    m_view = new QueueView(queue.model(), this);
    m_details = makeLabel(this, QStringLiteral("lblQueueItem"), QString(), TextStyle::Plain);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for three lines is kept even when nothing is selected, so the layout does not jump for
    // a short text. With a line spacing of 17 that is 51 pixels.
    m_details->setMinimumHeight(3 * m_details->fontMetrics().lineSpacing());
    m_details->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_start = makeButton(this, QStringLiteral("btStartQueue"), tr("Start queue"), true);
    m_pause = makeButton(this, QStringLiteral("btPauseQueue"), tr("Pause"));
    m_stop = makeButton(this, QStringLiteral("btStopQueue"), tr("Stop"));
    m_up = makeButton(this, QStringLiteral("btQueueUp"), tr("Move up"));
    m_down = makeButton(this, QStringLiteral("btQueueDown"), tr("Move down"));
    m_remove = makeButton(this, QStringLiteral("btQueueRemove"), tr("Remove"));
    m_retry = makeButton(this, QStringLiteral("btQueueRetry"), tr("Try again"));
    m_markNoise = makeButton(this, QStringLiteral("btQueueMarkNoise"), tr("Mark the noise..."));
    m_showInFolder = makeButton(this, QStringLiteral("btQueueShowInFolder"), tr("Show in folder"));
    m_openResult = makeButton(this, QStringLiteral("btQueueOpen"), tr("Open"));

    QLabel *valueLabel = makeLabel(this, QStringLiteral("lblQueueNoiseValue"),
                                   tr("Removal value of the noise items:"), TextStyle::Plain);
    m_noiseValue = new QComboBox(this);
    m_noiseValue->setObjectName(QStringLiteral("cbQueueNoiseValue"));
    // Each entry carries its enum value as data. The handlers below go by that value and not by
    // the row, so the entries can be reordered.
    m_noiseValue->addItem(tr("The noise page's value"), int(QueueNoiseValue::PageValue));
    m_noiseValue->addItem(tr("Each file's suggestion"), int(QueueNoiseValue::Suggestion));
    valueLabel->setBuddy(m_noiseValue);
    QLabel *folderLabel = makeLabel(this, QStringLiteral("lblQueueOutputFolder"), tr("Save added files in:"),
                                    TextStyle::Plain);
    m_outputFolder = new QLineEdit(this);
    m_outputFolder->setObjectName(QStringLiteral("queueOutputFolder"));
    m_outputFolder->setPlaceholderText(tr("the folder of each source"));
    folderLabel->setBuddy(m_outputFolder);
    auto *folderButton = makeButton(this, QStringLiteral("btQueueOutputFolder"), tr("Choose folder..."));
    describe(m_view, tr("The files waiting, running and done, with each one's job, state and result"),
             tr("Queue items"));
    describe(m_start, tr("Runs the ready items one after another"));
    describe(m_pause, tr("Stops the queue once the running item has ended"));
    describe(m_stop, tr("Cancels the running item and stops the queue"));
    describe(m_up, tr("Moves the selected items one place earlier"));
    describe(m_down, tr("Moves the selected items one place later"));
    describe(m_remove, tr("Takes the selected items out of the queue"));
    describe(m_retry, tr("Puts the selected failed or cancelled items back in the queue"));
    describe(m_markNoise, tr("Opens the selected recording on the noise page to mark its noise by hand"));
    describe(m_showInFolder, tr("Shows the selected item's result in its folder"));
    describe(m_openResult, tr("Opens the selected item's result"));
    describe(m_noiseValue, tr("Which removal value each noise item is cleaned with"));
    describe(m_outputFolder, tr("Where the files added with \"Add files...\" are saved; empty: beside each source"));
    describe(folderButton, tr("Chooses the folder the added files are saved in"));

    QBoxLayout *column = makePageColumn(this);
    column->addWidget(heading);
    column->addWidget(tagline);
    // The list with the buttons that run the queue at its right, and those for the selected item
    // below it.
    auto *listRow = new QHBoxLayout;
    auto *listColumn = new QVBoxLayout;
    // The list takes the spare height and the buttons below it keep their own.
    listColumn->addWidget(m_view, 1);
    auto *itemButtons = new QHBoxLayout;
    for (QPushButton *button : {m_remove, m_retry, m_markNoise, m_showInFolder, m_openResult})
        itemButtons->addWidget(button);
    // The stretch at the end keeps the buttons together on the left.
    itemButtons->addStretch(1);
    listColumn->addLayout(itemButtons);
    listRow->addLayout(listColumn, 1);
    auto *queueButtons = new QVBoxLayout;
    queueButtons->setSpacing(4);
    for (QPushButton *button : {m_start, m_pause, m_stop, m_up, m_down}) {
        button->setFixedWidth(RightColumnWidth);
        queueButtons->addWidget(button);
        // The gap parts the buttons that run the queue from the two that move items.
        if (button == m_stop)
            queueButtons->addSpacing(8);
    }
    queueButtons->addStretch(1);
    listRow->addLayout(queueButtons);
    column->addLayout(listRow, 1);
    column->addWidget(m_details);
    auto *choices = new QGridLayout;
    choices->addWidget(valueLabel, 0, 0);
    // Spans two columns, so the box ends level with the folder button in the row below.
    choices->addWidget(m_noiseValue, 0, 1, 1, 2);
    choices->addWidget(folderLabel, 1, 0);
    choices->addWidget(m_outputFolder, 1, 1);
    choices->addWidget(folderButton, 1, 2);
    choices->setColumnStretch(1, 1);
    column->addLayout(choices);

    // The Tab order is the order of this list, so a new control has to be put in it at its place
    // on the page.
    chainFocus({m_view, m_start, m_pause, m_stop, m_up, m_down, m_remove, m_retry, m_markNoise, m_showInFolder,
                m_openResult, m_noiseValue, m_outputFolder, folderButton});

    QueueModel &model = queue.model();
    QueueRunner &runner = queue.runner();
    // The lambda takes no argument, so the checked flag that clicked() carries does not reach
    // start().
    connect(m_start, &QPushButton::clicked, &runner, [&runner] { runner.start(); });
    connect(m_pause, &QPushButton::clicked, &runner, &QueueRunner::pause);
    connect(m_stop, &QPushButton::clicked, &runner, &QueueRunner::stop);
    // The number is the step in rows: -1 is towards the start of the queue, 1 towards its end.
    connect(m_up, &QPushButton::clicked, this, [this] { m_view->moveSelected(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { m_view->moveSelected(1); });
    connect(m_remove, &QPushButton::clicked, this, [this] { m_queue.model().remove(m_view->selectedId()); });
    connect(m_view, &QueueView::removeRequested, this, [this](quint64 id) { m_queue.model().remove(id); });
    connect(m_retry, &QPushButton::clicked, this, [this] { m_queue.model().retry(m_view->selectedId()); });
    connect(m_markNoise, &QPushButton::clicked, this, [this] { openItem(m_view->selectedId()); });
    connect(m_view, &QueueView::openRequested, this, &QueuePage::openItem);
    connect(m_showInFolder, &QPushButton::clicked, this, [this] {
        // The item is looked up at the click. If the id is no longer in the queue, the pointer is
        // null and nothing opens. The folder is the destination without its file name:
        // /videos/a.mp4 opens /videos.
        if (const QueueItem *item = m_queue.model().item(m_view->selectedId()))
            m_open(QUrl::fromLocalFile(QFileInfo(item->destination()).absolutePath()));
    });
    connect(m_openResult, &QPushButton::clicked, this, [this] {
        if (const QueueItem *item = m_queue.model().item(m_view->selectedId()))
            m_open(QUrl::fromLocalFile(item->destination()));
    });
    connect(folderButton, &QPushButton::clicked, this, &QueuePage::chooseOutputFolder);
    // Connected after the entries were added, so filling the box does not write to the model.
    connect(m_noiseValue, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_queue.model().setNoiseValue(QueueNoiseValue(m_noiseValue->itemData(index).toInt()));
    });
    // Brings the box in line with the model, for instance after a stored queue was restored. This
    // cannot go round in circles with the handler above, since a combo box emits nothing when it
    // is given the index it already has.
    connect(&model, &QueueModel::changed, this, [this] {
        // Each QueueNoiseValue needs an entry in the box: for one without, findData() returns -1
        // and the box shows no choice.
        m_noiseValue->setCurrentIndex(m_noiseValue->findData(int(m_queue.model().noiseValue())));
        selectionChanged();
    });
    // This is tied to the selection model the view has now. Giving the view another model would
    // replace it, and the connection would have to be made again.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &QueuePage::selectionChanged);
    connect(&runner, &QueueRunner::runningChanged, this, &QueuePage::updateButtons);
    // The host asks through this function each time, so it gets the text as it stands then. The
    // function uses this page, which must still exist when it is called.
    m_queue.setOutputFolder([this] { return outputFolder(); });
    // Sets the first state of the buttons and details, as no signal has come yet.
    selectionChanged();
}

QString QueuePage::title()
{
    return tr("Queue");
}

// The tab widget becomes the page's parent, but the page is not added as a tab here; that is left
// to the caller.
QueuePage *QueuePage::makeForWindow(MainWindow &window, QTabWidget &pages, NoisePage &noisePage,
                                    std::function<void(const QUrl &)> open)
{
    auto *page = new QueuePage(window.queue(), std::move(open), &pages);
    // The noise page comes to the front before it is told which item to show. As the connection's
    // context, it also ends the connection when it is destroyed.
    connect(page, &QueuePage::openOnNoisePage, &noisePage, [&pages, &noisePage](quint64 id) {
        pages.setCurrentWidget(&noisePage);
        noisePage.showQueueItem(id);
    });
    return page;
}

QString QueuePage::outputFolder() const
{
    // Spaces alone count as empty, which stands for the folder of each source.
    return m_outputFolder->text().trimmed();
}

void QueuePage::chooseOutputFolder()
{
    // The chooser starts in the folder typed so far. Cancelling returns an empty string, and the
    // field keeps its text.
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Save added files in"), outputFolder());
    if (!folder.isEmpty())
        m_outputFolder->setText(folder);
}

// With nothing selected, or an id the model does not know, the item is null and the details are
// cleared.
void QueuePage::selectionChanged()
{
    const QueueItem *item = m_queue.model().item(m_view->selectedId());
    m_details->setText(item ? describeQueueItem(*item, m_queue.model().noiseValue()) : QString());
    updateButtons();
}

// Works out each button afresh from the model, the selection and the runner, so it may be called
// at any time and in any order with other updates.
void QueuePage::updateButtons()
{
    const QueueModel &model = m_queue.model();
    const QueueItem *item = model.item(m_view->selectedId());
    const bool running = m_queue.runner().isRunning();
    // Waiting merely fills the gap when there is no item: each use of the state below tests the
    // item first.
    const QueueState state = item ? item->state : QueueState::Waiting;
    // A queue that is not running can be started as soon as it holds an item, whatever is
    // selected.
    m_start->setEnabled(!running && !model.isEmpty());
    m_pause->setEnabled(running);
    m_stop->setEnabled(running);
    // The first item cannot go up nor the last one down: of three items, index 0 has only Move
    // down, index 2 only Move up and index 1 both.
    m_up->setEnabled(item && model.indexOf(item->id) > 0);
    m_down->setEnabled(item && model.indexOf(item->id) < model.rowCount() - 1);
    // A running item cannot be removed with the button; Stop is the way to end it.
    m_remove->setEnabled(item && state != QueueState::Running);
    m_retry->setEnabled(item && (state == QueueState::Failed || state == QueueState::Cancelled));
    // openItem() applies the same test before it emits, so change both together.
    m_markNoise->setEnabled(item && item->kind == QueueJobKind::NoiseRemoval && !isFinished(state)
                            && state != QueueState::Running);
    // Done is said only once the result was saved at its destination: the page never asks the
    // file system, which may not answer (the system's opener says so if the file went since).
    const bool made = item && state == QueueState::Done;
    m_showInFolder->setEnabled(made);
    m_openResult->setEnabled(made);
}

// Reached from the button and from the view, which may ask for an item the button would refuse, so
// the state is tested again here.
void QueuePage::openItem(quint64 id)
{
    const QueueItem *item = m_queue.model().item(id);
    if (!item)
        return;
    // Done is tested first, so a finished noise item opens its result and a waiting one goes to
    // the noise page. A running item, or a waiting one of another kind, does nothing.
    if (item->state == QueueState::Done)
        m_open(QUrl::fromLocalFile(item->destination()));
    else if (item->kind == QueueJobKind::NoiseRemoval && !isFinished(item->state)
             && item->state != QueueState::Running)
        emit openOnNoisePage(id);
}

} // namespace qor
