#pragma once

#include "core/jobs/keptstreams.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <initializer_list>

// The program's own texts in the language the test runs in (QOR_TEST_LANGUAGE), looked up the way
// the program looks them up: a test builds what it expects from these, never from English literals,
// so the same check holds in every language the program speaks.
namespace texts {

inline QString tr(const char *context, const char *source, int n = -1)
{
    return QCoreApplication::translate(context, source, nullptr, n);
}

// The jobs' messages: step names, "Done!", "Cancelled." and what a failure says.
inline QString jobs(const char *source, int n = -1)
{
    return tr("qor::Jobs", source, n);
}

inline QStringList jobs(std::initializer_list<const char *> sources)
{
    QStringList said;
    for (const char *source : sources)
        said << jobs(source);
    return said;
}

// What a result leaves out, as "Done! (...)" names it.
inline QString leftOut(const char *source)
{
    return tr("KeptStreams", source);
}

inline QString done()
{
    return qor::doneText({});
}

inline QString done(const QStringList &lost)
{
    return qor::doneText(lost);
}

// "<step> failed: <reason>", as a job that stops says it.
inline QString failed(const QString &step, const QString &reason)
{
    return jobs("%1 failed: %2").arg(step, reason);
}

inline QString failed(const char *step, const QString &reason)
{
    return failed(jobs(step), reason);
}

// What a tool's end says, as the tool run words it.
inline QString toolRun(const char *source)
{
    return tr("qor::ToolRun", source);
}

} // namespace texts
