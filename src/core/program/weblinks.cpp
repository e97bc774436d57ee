/*
 * Joins the site's address and a path that starts with a slash.
 */
#include "core/program/weblinks.h"

namespace qor {

QString projectPage(const char *path)
{
    return QString::fromLatin1(ProjectSiteAddress) + QString::fromLatin1(path);
}

} // namespace qor
