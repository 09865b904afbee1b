/*
 * Gathers a program's strings and dialog templates and cross-checks them as they arrive.
 * AddListFile reads each listed file and hands it to Add, which claims its resource path and
 * passes the content to AddStrings or AddTemplate by folder name. Problems are appended to
 * m_faults and the work goes on, so one run can report many of them. On a clash the entry added
 * first stays and the later one is left out, so the order of files decides which one a message
 * blames.
 */
#include "CResourceSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "CDialogTemplate.h"
#include "CStringTable.h"

namespace zv {

void CResourceSet::Add(const QString& path, const QString& content) {
    const QFileInfo info(path);
    const QString folder = info.dir().dirName();
    const QString resourcePath = folder + QLatin1Char('/') + info.fileName();
    if (m_pathOrigin.contains(resourcePath)) {
        // One arg call with all three strings keeps a "%2" inside a path from being taken as a
        // placeholder.
        m_faults << QStringLiteral("%1 and %2 both become :/%3")
                        .arg(m_pathOrigin.value(resourcePath), path, resourcePath);
        return;
    }
    // Claimed before the content is parsed, so a malformed file still holds its path. Files in
    // other folders get no check beyond this one.
    m_pathOrigin.insert(resourcePath, path);
    if (folder == QLatin1String("strings")) {
        // resources/shared/strings/: the texts of the code both programs share.
        const bool shared = QFileInfo(info.path()).dir().dirName() == QLatin1String("shared");
        AddStrings(resourcePath, content, shared);
    } else if (folder == QLatin1String("dialogs")) {
        AddTemplate(resourcePath, info.completeBaseName(), content);
    }
}

void CResourceSet::AddListFile(const QString& listPath) {
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly)) {
        m_faults << QStringLiteral("cannot read the list %1").arg(listPath);
        return;
    }
    // Skipping empty parts keeps the newline at the end of the list from becoming an empty path.
    const QStringList paths = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            m_faults << QStringLiteral("cannot read %1").arg(path);
            continue;
        }
        Add(path, QString::fromUtf8(file.readAll()));
    }
}

void CResourceSet::AddStrings(const QString& resourcePath, const QString& content, bool shared) {
    // Line by line, so that one id given twice within one file is seen too.
    const QStringList lines = content.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        QHash<int, QString> entry;
        if (!CStringTable::Parse(lines[n], &entry)) {
            m_faults << QStringLiteral("%1: malformed line %2").arg(resourcePath).arg(n + 1);
            continue;
        }
        // The two checks below must come before the inserts, since they compare with what earlier
        // lines and files gave. The shared check works in either file order: "shared" catches a
        // shared file that comes second, m_sharedIds a program's file that comes second. A repeat
        // within the same file passes it and is judged by its text alone.
        for (auto it = entry.cbegin(); it != entry.cend(); ++it) {
            // A shared text's id is the shared code's alone: a program's own file giving it, even with the
            // same text, would change what the shared code shows once either text changes.
            if (m_stringOrigin.contains(it.key()) && m_stringOrigin.value(it.key()) != resourcePath &&
                (shared || m_sharedIds.contains(it.key()))) {
                m_faults << QStringLiteral("%1, line %2: string %3 is a shared text, also given in %4")
                                .arg(resourcePath)
                                .arg(n + 1)
                                .arg(it.key())
                                .arg(m_stringOrigin.value(it.key()));
                continue;
            }
            // The same text given twice is no clash.
            if (m_strings.contains(it.key()) && m_strings.value(it.key()) != it.value()) {
                m_faults << QStringLiteral("%1, line %2: string %3 has another text in %4")
                                .arg(resourcePath)
                                .arg(n + 1)
                                .arg(it.key())
                                .arg(m_stringOrigin.value(it.key()));
                continue;
            }
            m_strings.insert(it.key(), it.value());
            // When another file repeats the same text, the origin moves to that file, so a later
            // clash names the latest giver.
            m_stringOrigin.insert(it.key(), resourcePath);
            if (shared) m_sharedIds.insert(it.key());
        }
    }
}

void CResourceSet::AddTemplate(const QString& resourcePath, const QString& name, const QString& content) {
    try {
        // Parse reports a bad template by throwing; the handler below turns a runtime_error into a
        // fault, so the remaining files are still checked.
        const CDialogTemplate dialog = CDialogTemplate::Parse(content, name);
        if (m_templateOfId.contains(dialog.id)) {
            m_faults << QStringLiteral("%1: dialog id %2 is also template %3")
                            .arg(resourcePath)
                            .arg(dialog.id)
                            .arg(m_templateOfId.value(dialog.id));
            // A template with a taken id is not registered, and its texts are not checked.
            return;
        }
        // A backslash and "n" left in a text shows as such: a line break written "\\n" by mistake.
        QStringList texts{dialog.caption};
        for (const CControlTemplate& control : dialog.controls) texts << control.text;
        for (const QString& text : texts) {
            if (text.contains(QLatin1String("\\n")))
                m_faults << QStringLiteral("%1: literal \\n in \"%2\"").arg(resourcePath, text);
        }
        // Reached even when a text had a literal \n: that is a fault, but the template still
        // counts and its id is taken.
        m_templates.insert(name, dialog.id);
        m_templateOfId.insert(dialog.id, name);
    } catch (const std::runtime_error& error) {
        m_faults << QString::fromStdString(error.what());
    }
}

}  // namespace zv
