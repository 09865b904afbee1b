/*
 * Deletes everything below a root folder depth first and collects a line of text for what fails.
 * Clear vets the root and resets the results of the last call; ClearFolder then empties one level,
 * calling itself for each subfolder before removing it. A failure never stops the walk, so one
 * locked entry does not keep its neighbours. All levels add to the same m_problems, and an empty
 * list at the end is what counts as success.
 */
#include "CFolder.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "CStringTable.h"
#include "StringIds.h"
#include "SystemReason.h"

namespace zv {

namespace {

namespace fs = std::filesystem;

fs::path ToPath(const QString& path) {
    return fs::path(path.toStdU16String());
}

QString FromPath(const fs::path& path) {
    return QString::fromStdU16String(path.u16string());
}

QString Line(const QString& path, const std::error_code& error) {
    // Both values go in with one arg call, so a "%2" inside a file name is not taken for a
    // placeholder.
    return QStringLiteral("%1: %2").arg(path, SystemReason(error.value()));
}

}  // namespace

bool CFolder::Clear() {
    m_problems.clear();
    m_refused = false;
    const QString trimmed = m_path.trimmed();
    const QFileInfo root(trimmed);
    // A link as root would clear its target; "/" and the home folder are never meant.
    const QString canonical = root.canonicalFilePath();
    const bool refused = trimmed.isEmpty() || root.isSymLink() || !root.isDir() || canonical.isEmpty() ||
                         canonical == QStringLiteral("/") ||
                         canonical == QFileInfo(QDir::homePath()).canonicalFilePath();
    if (refused) {
        m_refused = true;
        m_problems << LoadString(Str::FolderClearRefused).arg(m_path);
        return false;
    }
    ClearFolder(canonical);
    // False can therefore also mean that most of the tree is gone and a few entries stayed;
    // WasRefused tells the two cases apart.
    return m_problems.isEmpty();
}

void CFolder::ClearFolder(const QString& folder) {
    std::error_code error;
    fs::directory_iterator it(ToPath(folder), error);
    if (error) {
        m_problems << Line(folder, error);
        return;
    }
    // The listing is completed before anything is removed, because deleting entries while a
    // directory_iterator runs leaves it open which of the others it still returns.
    std::vector<fs::directory_entry> entries;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        entries.push_back(*it);
    }
    // A listing that broke off is reported, but the entries read up to then are still removed.
    if (error) m_problems << Line(folder, error);
    for (const fs::directory_entry& entry : entries) {
        const fs::path& path = entry.path();
        // symlink_status describes the link itself; status would follow it, and a link to a folder
        // would then be walked into.
        const fs::file_status status = fs::symlink_status(path, error);
        if (error) {
            m_problems << Line(FromPath(path), error);
            continue;
        }
        // chmod follows links: a link itself is only unlinked.
        if (fs::is_directory(status)) {
            // Listing a folder and unlinking its entries needs the owner's read, write and execute
            // rights on it. A failure here is not reported, as it shows in the steps that follow.
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
            ClearFolder(FromPath(path));
        } else if (!fs::is_symlink(status)) {
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                            error);
        }
        // remove takes a folder only when it is empty, which is why the recursion above has to
        // come first.
        if (!fs::remove(path, error) || error) {
            // A folder that kept entries already has its lines.
            if (error && !(fs::is_directory(status) && error == std::errc::directory_not_empty))
                m_problems << Line(FromPath(path), error);
            else if (!error)
                m_problems << Line(FromPath(path), std::make_error_code(std::errc::io_error));
        }
    }
}

}  // namespace zv
