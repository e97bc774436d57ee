// The Windows form of ResultFolder: made by CreateDirectoryW with an ACL of its own, for the user
// alone and not inherited from the folder it is in (what mode 0700 is on Linux), so that another
// user who may write in the destination's folder can neither put a file in it nor change the one
// the tool writes; hidden; and held open without FILE_SHARE_DELETE, so that it cannot be moved
// away and replaced by another folder of the same name while the tool writes in it.
#include "core/jobs/resultfolder.h"

#ifdef Q_OS_WIN
#include "core/files/fileattributes_win.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

#include <windows.h>
#include <aclapi.h>

#include <vector>

namespace qor {

namespace {

// A DACL that gives the user this process runs as everything, and nobody else anything; nullptr
// when the user cannot be told. The caller frees it with LocalFree.
PACL userOnlyAcl()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return nullptr;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> user(size);
    const bool known = size && GetTokenInformation(token, TokenUser, user.data(), size, &size);
    CloseHandle(token);
    if (!known)
        return nullptr;
    EXPLICIT_ACCESSW access = {};
    access.grfAccessPermissions = GENERIC_ALL;
    access.grfAccessMode = SET_ACCESS;
    access.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_USER;
    access.Trustee.ptstrName = static_cast<LPWSTR>(reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid);
    PACL acl = nullptr;
    return SetEntriesInAclW(1, &access, nullptr, &acl) == ERROR_SUCCESS ? acl : nullptr;
}

} // namespace

bool ResultFolder::create(const QString &parent, const QString &prefix, QString *error, int parentFd)
{
    Q_UNUSED(parentFd) // the parent is held by HeldDestination, so its name stays its own
    remove();
    const PACL acl = userOnlyAcl();
    SECURITY_DESCRIPTOR descriptor;
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, nullptr, FALSE};
    if (acl && InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION)
        && SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE)
        && SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
        attributes.lpSecurityDescriptor = &descriptor;
    DWORD reason = acl ? ERROR_SUCCESS : GetLastError();
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100 && attributes.lpSecurityDescriptor; ++attempt) {
        QString name = prefix;
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
        const QString path = QDir(parent).filePath(name);
        if (!CreateDirectoryW(windowsPath(path).c_str(), &attributes)) {
            reason = GetLastError();
            if (reason == ERROR_ALREADY_EXISTS)
                continue;
            break;
        }
        SetFileAttributesW(windowsPath(path).c_str(), FILE_ATTRIBUTE_HIDDEN);
        const HANDLE held = CreateFileW(windowsPath(path).c_str(), FILE_LIST_DIRECTORY,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (held == INVALID_HANDLE_VALUE) {
            reason = GetLastError();
            RemoveDirectoryW(windowsPath(path).c_str());
            break;
        }
        m_held = held;
        m_path = path;
        LocalFree(acl);
        return true;
    }
    if (acl)
        LocalFree(acl);
    *error = QCoreApplication::translate("qor::Jobs", "cannot write in %1: %2")
                 .arg(QDir::toNativeSeparators(parent), windowsErrorText(reason));
    return false;
}

QString ResultFolder::filePath(const QString &name) const
{
    return m_path.isEmpty() ? QString() : QDir(m_path).filePath(name);
}

void ResultFolder::remove()
{
    if (m_held)
        CloseHandle(m_held);
    m_held = nullptr;
    if (!m_path.isEmpty())
        QDir(m_path).removeRecursively();
    m_path.clear();
}

} // namespace qor
#endif
