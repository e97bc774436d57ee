/*
 * Prints the results of a cleaning run to standard output as Markdown tables with summary lines.
 * Nothing is cleaned or measured here: outcomeOf asks the rule and the suggestion for their values
 * and looks up the gains already recorded at those values. The finder's and the cleaning tables
 * are made once per part of the set, each recording falling into exactly one part, while the
 * closing list goes over all parts together. Recordings without a found stretch appear in the
 * finder's table alone, and gains are printed as a segmental SNR and log-spectral pair.
 */
#include "cleaningtables.h"

#include "core/noise/removalsuggestion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cleaning {

namespace {

void print(const QString &line)
{
    // The line goes in as an argument, not as the format, so a percent sign in it prints as it is.
    // The flush after each line lets a redirected run be followed as it goes.
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString span(double start, double end)
{
    return QStringLiteral("%1-%2").arg(start, 0, 'f', 2).arg(end, 0, 'f', 2);
}

QString steadinessWord(qor::NoiseSteadiness steadiness)
{
    // There is no default label, so a compiler can warn here when a kind of steadiness is added.
    switch (steadiness) {
    case qor::NoiseSteadiness::Cycling:
        return QStringLiteral("cycling");
    case qor::NoiseSteadiness::Bursts:
        return QStringLiteral("bursts");
    case qor::NoiseSteadiness::Crackle:
        return QStringLiteral("crackle");
    case qor::NoiseSteadiness::Steady:
        break;
    }
    return QStringLiteral("steady");
}

// The set's parts, each reported apart: tuned on, held back, and held back after that was reported.
enum class Part { Tuned, HeldBack, SecondHeldBack };

Part partOf(const speechset::Recording &recording)
{
    // The second mark is tested first, so a recording that carries both marks counts as second
    // held-back only.
    return recording.secondHeldBack ? Part::SecondHeldBack : recording.heldBack ? Part::HeldBack : Part::Tuned;
}

const char *partName(Part part)
{
    switch (part) {
    case Part::HeldBack:
        return "held-back";
    case Part::SecondHeldBack:
        return "second held-back";
    case Part::Tuned:
        break;
    }
    return "tuned";
}

QString pair(const Gains &g)
{
    return QStringLiteral("%1 / %2").arg(g.seg, 0, 'f', 2).arg(g.lsd, 0, 'f', 2);
}

// What a recording's cleaning comes to under the rule.
struct Outcome
{
    qor::CleaningSuggestion suggestion;
    // Gains start at zero, so suggested stays 0 / 0 when no cleaning is suggested: the recording
    // is left as it was, and that counts as harmless.
    Gains soxAtValue, spectralAtValue, suggested, better;
};

Gains at(const QList<Gains> &gains, const QList<double> &values, double value)
{
    // The comparison of doubles is exact, so a value is found only if it equals an entry of the
    // list to the last bit. A value outside the list, or one beyond the gains recorded, gives zero
    // gains, which look the same as a cleaning that changed nothing.
    const qsizetype index = values.indexOf(value);
    return index >= 0 && index < gains.size() ? gains[index] : Gains{};
}

// Needs a found stretch: the optional is dereferenced unchecked, so callers skip recordings
// without one.
Outcome outcomeOf(const RecordingResult &r)
{
    Outcome o;
    const auto &found = *r.found;
    o.suggestion = qor::suggestCleaning(found);
    const double soxValue =
        qor::ruleValue(qor::Cleaner::NoiseProfile, found.snrDb(), found.steadiness, found.lowShareDb);
    const double spectralValue = qor::ruleValue(qor::Cleaner::Spectral, found.snrDb(), found.steadiness, found.lowShareDb);
    o.soxAtValue = at(r.sox, SoxValues, soxValue);
    o.spectralAtValue = at(r.spectral, SpectralValues, spectralValue);
    // The suggested cleaner is optional, and an empty one equals neither cleaner, so both branches
    // are passed over.
    if (o.suggestion.cleaner == qor::Cleaner::NoiseProfile)
        o.suggested = at(r.sox, SoxValues, o.suggestion.value);
    else if (o.suggestion.cleaner == qor::Cleaner::Spectral)
        o.suggested = at(r.spectral, SpectralValues, o.suggestion.value);
    // Segmental SNR alone decides, and a tie goes to sox; the spectral figure just comes along. Of
    // 2.1 / -0.3 for sox and 1.8 / 0.9 for the spectral cleaner, sox is taken.
    o.better = o.soxAtValue.seg >= o.spectralAtValue.seg ? o.soxAtValue : o.spectralAtValue;
    return o;
}

QString suggestionWord(const qor::CleaningSuggestion &s)
{
    if (!s.cleans())
        return QStringLiteral("none");
    return QStringLiteral("%1 %2").arg(*s.cleaner == qor::Cleaner::Spectral ? "spectral" : "sox").arg(s.value);
}

void finderTable(const QList<RecordingResult> &results, Part part)
{
    print(QStringLiteral("| Recording | Noise | Found stretch | True pauses | In a pause | Noise judged | S/N found | "
                         "S/N true | Error |"));
    print(QStringLiteral("|---|---|---|---|---|---|---|---|---|"));
    QList<double> errors;
    int inside = 0, found = 0, rightlyNone = 0, offStretch = 0;
    for (const auto &r : results) {
        if (partOf(r.recording) != part)
            continue;
        QStringList pauses;
        for (const auto &pause : r.recording.pauses)
            pauses << span(pause.start, pause.end);
        if (!r.found) {
            // Finding nothing is right only where the recording has no noise-only stretch;
            // elsewhere the row says MISSED and the count stays.
            rightlyNone += r.recording.noNoiseOnly ? 1 : 0;
            print(QStringLiteral("| %1 | %2 | none | %3 | %4 | | | %5 | |")
                      .arg(r.recording.name, r.recording.noise, pauses.join(QLatin1Char(' ')),
                           r.recording.noNoiseOnly ? QStringLiteral("right: no noise-only stretch")
                                                   : QStringLiteral("MISSED"))
                      .arg(r.trueSnrDb, 0, 'f', 1));
            continue;
        }
        ++found;
        const auto &f = *r.found;
        const bool isInside = r.recording.pauseHolding(f.stretch.start, f.stretch.end) != nullptr;
        // An overlap of any length counts, but touching ends do not: with the noise off from 2.0
        // to 3.0 s, a stretch from 2.9 to 3.4 s is in it and one from 3.0 to 3.5 s is not.
        const bool inOff = std::any_of(r.recording.noiseOff.cbegin(), r.recording.noiseOff.cend(), [&](const auto &off) {
            return f.stretch.start < off.end && f.stretch.end > off.start;
        });
        // The two counts are independent of each other and of the verdict in the row: a stretch
        // inside a pause while the noise is off adds to both, though its row says only that the
        // noise is off.
        inside += isInside ? 1 : 0;
        offStretch += inOff ? 1 : 0;
        const double error = f.snrDb() - r.trueSnrDb;
        // Where there is no noise-only stretch to find, the error is still shown in the row but
        // kept out of the median and the largest error.
        if (!r.recording.noNoiseOnly)
            errors << error;
        // The call with several strings fills %1 to %6 at once, then each further call fills the
        // lowest marker left, so the calls must follow the numbering.
        print(QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 |")
                  .arg(r.recording.name, r.recording.noise, span(f.stretch.start, f.stretch.end),
                       pauses.join(QLatin1Char(' ')),
                       r.recording.noNoiseOnly ? QStringLiteral("NO: music all along")
                       : inOff                 ? QStringLiteral("NO: noise off there")
                       : isInside              ? QStringLiteral("yes")
                                               : QStringLiteral("NO"),
                       QStringLiteral("%1, %2 dB low").arg(steadinessWord(f.steadiness)).arg(f.lowShareDb, 0, 'f', 1))
                  .arg(f.snrDb(), 0, 'f', 1)
                  .arg(r.trueSnrDb, 0, 'f', 1)
                  .arg(error, 0, 'f', 1));
    }
    // The errors are sorted with their signs, and an even count takes the upper of the two middle
    // ones: -2, 1, 3, 4 gives 3.
    std::sort(errors.begin(), errors.end());
    const double median = errors.isEmpty() ? 0 : errors[errors.size() / 2];
    double worst = 0;
    // Compares sizes but keeps the sign, so -6, 2, 5 gives -6 and shows the direction of the miss.
    for (double e : std::as_const(errors))
        worst = std::abs(e) > std::abs(worst) ? e : worst;
    print(QStringLiteral("\nStretch found in %1, wholly inside a true pause in %2 (%3 in a cycling noise's off "
                         "time), none rightly (music) in %4; S/N error: median %5 dB, largest %6 dB.\n")
              .arg(found).arg(inside).arg(offStretch).arg(rightlyNone)
              .arg(median, 0, 'f', 1).arg(worst, 0, 'f', 1));
}

void cleaningTable(const QList<RecordingResult> &results, Part part)
{
    // The cells of each row below are added in this same order; a column added here needs its cell
    // there too.
    QStringList header{"Recording", "S/N found", "Suggested"};
    for (double v : SoxValues)
        header << QStringLiteral("sox %1").arg(v);
    for (double v : SpectralValues)
        header << QStringLiteral("spectral %1").arg(v);
    header << "sox at its value" << "spectral at its value" << "suggestion" << "better of the two";
    print(QStringLiteral("| ") + header.join(QStringLiteral(" | ")) + QStringLiteral(" |"));
    print(QStringLiteral("|") + QStringLiteral("---|").repeated(header.size()));
    // By index: sox at its value, spectral at its value, the suggestion, the better of the two,
    // and the best harmless value tried. These are sums of segmental SNR gains, as are the two
    // lists below despite their names; mean divides them when they are printed.
    double sums[5] = {0, 0, 0, 0, 0};
    QList<double> soxMeans(SoxValues.size(), 0.0), spectralMeans(SpectralValues.size(), 0.0);
    int count = 0, harmed = 0, none = 0, noneWhereOneGains = 0;
    for (const auto &r : results) {
        // The gains are empty when only the finder was run, and such recordings must not enter the
        // count that the means are divided by.
        if (partOf(r.recording) != part || !r.found || r.sox.isEmpty())
            continue;
        const Outcome o = outcomeOf(r);
        QStringList cells{r.recording.name, QString::number(r.found->snrDb(), 'f', 1), suggestionWord(o.suggestion)};
        for (qsizetype i = 0; i < r.sox.size(); ++i) {
            cells << pair(r.sox[i]);
            soxMeans[i] += r.sox[i].seg;
        }
        for (qsizetype i = 0; i < r.spectral.size(); ++i) {
            cells << pair(r.spectral[i]);
            spectralMeans[i] += r.spectral[i].seg;
        }
        const QString flag = o.suggested.harmless() ? QString() : QStringLiteral(" WORSE");
        cells << pair(o.soxAtValue) << pair(o.spectralAtValue) << pair(o.suggested) + flag << pair(o.better);
        print(QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |"));
        sums[0] += o.soxAtValue.seg;
        sums[1] += o.spectralAtValue.seg;
        sums[2] += o.suggested.seg;
        sums[3] += o.better.seg;
        // The most any value tried gained without harm (0: none did no harm).
        double best = 0;
        // Harmful gains are passed over however large: of 1.2 / 0.3 and 2.5 / -0.4 the first is
        // kept. Starting from 0 stands for leaving the recording alone, so a slightly negative
        // gain that still passes as harmless does not lower the sum.
        for (const QList<Gains> *tried : {&r.sox, &r.spectral}) {
            for (const Gains &g : *tried)
                best = g.harmless() ? std::max(best, g.seg) : best;
        }
        sums[4] += best;
        ++count;
        harmed += o.suggested.harmless() ? 0 : 1;
        if (!o.suggestion.cleans()) {
            ++none;
            // Counts the recording once if either cleaner, or both, would have done no harm at its
            // value.
            noneWhereOneGains += o.soxAtValue.harmless() || o.spectralAtValue.harmless() ? 1 : 0;
        }
    }
    // Dividing by at least 1 makes a part without cleaned recordings print means of 0.00.
    const auto mean = [&](double sum) { return QString::number(sum / std::max(1, count), 'f', 2); };
    QStringList fixed;
    for (qsizetype i = 0; i < SoxValues.size(); ++i)
        fixed << QStringLiteral("sox %1: %2").arg(SoxValues[i]).arg(mean(soxMeans[i]));
    for (qsizetype i = 0; i < SpectralValues.size(); ++i)
        fixed << QStringLiteral("spectral %1: %2").arg(SpectralValues[i]).arg(mean(spectralMeans[i]));
    // Markers are filled from the lowest number up, whatever their place in the text. The count
    // takes %1, the five strings %2 to %6, the three counters %7 to %9, and the last mean %10,
    // although %10 stands in mid-sentence.
    print(QStringLiteral("\n%1 recordings cleaned. Mean segmental SNR gain, dB: %2; sox at its value %3, spectral at "
                         "its value %4, **suggestion %5**, better of the two %6, best harmless value tried %10. Worse than "
                         "the input under the suggestion (seg. SNR or log-spectral distance): %7. No cleaning "
                         "suggested: %8 (%9 of them where a cleaner at its value would not have harmed).\n")
              .arg(count).arg(fixed.join(QStringLiteral(", ")), mean(sums[0]), mean(sums[1]), mean(sums[2]),
                              mean(sums[3]))
              .arg(harmed).arg(none).arg(noneWhereOneGains).arg(mean(sums[4])));
}

// Kinds of noise where one cleaner at its value beats the other by more than 1 dB.
void lossesByKind(const QList<RecordingResult> &results)
{
    print(QStringLiteral("Where one cleaner at its value beats the other by more than 1 dB of segmental SNR:"));
    for (const auto &r : results) {
        if (!r.found || r.sox.isEmpty())
            continue;
        const Outcome o = outcomeOf(r);
        // Positive where sox gains more: 3.4 against 1.9 dB is listed as sox by 1.5 dB. A
        // difference of exactly 1 dB is not listed.
        const double difference = o.soxAtValue.seg - o.spectralAtValue.seg;
        if (std::abs(difference) > 1.0)
            print(QStringLiteral("- %1 (%2%3): %4 by %5 dB")
                      .arg(r.recording.name, r.recording.noise,
                           partOf(r.recording) == Part::Tuned ? QString() : QStringLiteral(", ") + partName(partOf(r.recording)))
                      .arg(difference > 0 ? "sox" : "spectral")
                      .arg(std::abs(difference), 0, 'f', 1));
    }
    QStringList lags;
    for (const auto &r : results) {
        // The benchmark's main takes both figures at the first of SpectralValues only, so there is
        // one pair per recording.
        if (r.found && !r.sox.isEmpty())
            lags << QStringLiteral("%1: %2/%3").arg(r.recording.name).arg(r.spectralLag).arg(r.spectralLengthDiff);
    }
    print(QStringLiteral("\nSpectral cleaner's lag behind the source / length difference, samples at 16 kHz: ")
          + lags.join(QStringLiteral(", ")));
}

} // namespace

void printTables(const QList<RecordingResult> &results)
{
    const Part parts[] = {Part::Tuned, Part::HeldBack, Part::SecondHeldBack};
    // The finder's tables for all parts come before the cleaning tables. After a run of the finder
    // alone, the latter still print their headings, with no rows and zero means.
    for (Part part : parts) {
        print(QStringLiteral("\n### The finder, %1 part\n").arg(partName(part)));
        finderTable(results, part);
    }
    for (Part part : parts) {
        print(QStringLiteral("\n### The cleaning, %1 part (segmental SNR gain / log-spectral distance gain, dB)\n")
                  .arg(partName(part)));
        cleaningTable(results, part);
    }
    lossesByKind(results);
}

} // namespace cleaning
