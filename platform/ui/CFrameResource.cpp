/*
 * Turns a line-based text resource into a menu tree, an accelerator table and a list of tool-bar
 * ids. Load reads the resource and hands its text to Parse, which goes through the lines once with
 * the current section and a stack of open popups as its state, and resolves command names after
 * the last line. The tables are cleared at the start and filled along the way, so their content
 * counts only after Parse has returned true. FindItems searches the menu tree built this way.
 */
#include "CFrameResource.h"

#include <QFile>
#include <QHash>
#include <functional>

namespace zv {

namespace {

// Works from left to right and takes an escaped backslash as a pair, so the characters \\t give a
// backslash and the letter t, not a tab. A backslash before another character, or at the very end,
// is kept as it stands.
QString Unescape(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next == u't') {
                result += u'\t';
                ++i;
                continue;
            }
            if (next == u'\\') {
                result += u'\\';
                ++i;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

// Zero and negative ids are refused because 0 is needed later as the mark for an unknown name and
// for a tool-bar separator.
bool ParseId(const QString& text, int* id) {
    bool ok = false;
    *id = text.toInt(&ok);
    return ok && *id > 0;
}

}  // namespace

bool CFrameResource::Parse(const QString& content, QString* error) {
    m_menu.clear();
    m_accelerators.clear();
    m_toolBar.clear();
    enum Section { None, Menu, Commands, Accelerators, ToolBar } section = None;
    // The last pointer is the list that receives the next menu entry. The first one, the top
    // level, is never popped, so the stack is never empty.
    std::vector<std::vector<CMenuEntry>*> stack{&m_menu};
    // Accelerators and tool-bar entries name their command ("-" is a tool-bar separator); the names are
    // resolved once the whole file is read.
    QHash<QString, int> commands;
    // Each name is kept with its line number, counted from 1, so that an error found after the
    // loop can still point to its line.
    std::vector<std::pair<int, QString>> acceleratorNames;
    std::vector<std::pair<int, QString>> toolBarNames;
    const QStringList lines = content.split(u'\n');
    auto fail = [&](int line, const QString& why) {
        if (error) *error = QStringLiteral("line %1: %2").arg(line).arg(why);
        return false;
    };
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(u'\r')) line.chop(1);
        // A comment sign counts only in the first column; an indented one is read as an ordinary
        // line of the section.
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        if (line == QLatin1String("[Menu]")) {
            section = Menu;
            continue;
        }
        if (line == QLatin1String("[Commands]")) {
            section = Commands;
            continue;
        }
        if (line == QLatin1String("[Accelerators]")) {
            section = Accelerators;
            continue;
        }
        if (line == QLatin1String("[ToolBar]")) {
            section = ToolBar;
            continue;
        }
        // Real tabs separate the fields, so a tab inside a menu text has to be written as \t and
        // is put back by Unescape. An ITEM line has four fields: keyword, id, command name and
        // text.
        const QStringList fields = line.split(u'\t');
        switch (section) {
            case None:
                return fail(n + 1, QStringLiteral("text before the first section"));
            case Menu: {
                const QString& keyword = fields[0];
                if (keyword == QLatin1String("POPUP") && fields.size() == 2) {
                    CMenuEntry popup{CMenuEntry::Popup, 0, Unescape(fields[1]), {}};
                    stack.back()->push_back(popup);
                    // The pointer leads into the popup just stored in its parent's vector. It
                    // stays valid because, until END pops it, entries are added only to the
                    // innermost list, so the parent's vector does not grow and move its elements.
                    stack.push_back(&stack.back()->back().children);
                } else if (keyword == QLatin1String("END") && fields.size() == 1) {
                    if (stack.size() < 2) return fail(n + 1, QStringLiteral("END without POPUP"));
                    stack.pop_back();
                } else if (keyword == QLatin1String("SEPARATOR") && fields.size() == 1) {
                    stack.back()->push_back(CMenuEntry{CMenuEntry::Separator, 0, {}, {}});
                } else if (keyword == QLatin1String("ITEM") && fields.size() == 4) {
                    int id = 0;
                    if (!ParseId(fields[1], &id)) return fail(n + 1, QStringLiteral("bad command id"));
                    // Menu items and the [Commands] section share one table; when a name occurs
                    // twice, the later id replaces the earlier one.
                    commands.insert(fields[2], id);
                    stack.back()->push_back(CMenuEntry{CMenuEntry::Item, id, Unescape(fields[3]), {}});
                } else {
                    return fail(n + 1, QStringLiteral("unknown menu line"));
                }
                break;
            }
            case Commands: {
                int id = 0;
                if (fields.size() != 2 || fields[0].isEmpty() || !ParseId(fields[1], &id))
                    return fail(n + 1, QStringLiteral("bad command line"));
                commands.insert(fields[0], id);
                break;
            }
            case Accelerators: {
                if (fields.size() != 2 || fields[0].isEmpty())
                    return fail(n + 1, QStringLiteral("bad accelerator"));
                // The entry and its name are appended together, so index i means the same
                // accelerator in both vectors when the ids are filled in below.
                m_accelerators.push_back(CAcceleratorEntry{fields[0], 0});
                acceleratorNames.emplace_back(n + 1, fields[1]);
                break;
            }
            case ToolBar: {
                if (fields.size() != 1) return fail(n + 1, QStringLiteral("bad tool-bar entry"));
                toolBarNames.emplace_back(n + 1, line);
                break;
            }
        }
    }
    // A section heading does not close open popups, so a missing END shows only here and is
    // reported with the number of the last line.
    if (stack.size() != 1) return fail(static_cast<int>(lines.size()), QStringLiteral("POPUP without END"));
    for (std::size_t i = 0; i < acceleratorNames.size(); ++i) {
        const auto& [line, name] = acceleratorNames[i];
        // A name not in the table yields 0, which cannot be a real id because ParseId lets only
        // positive ones in.
        m_accelerators[i].id = commands.value(name);
        if (m_accelerators[i].id == 0) return fail(line, QStringLiteral("unknown command ") + name);
    }
    for (const auto& [line, name] : toolBarNames) {
        const int id = name == QLatin1String("-") ? 0 : commands.value(name);
        if (id == 0 && name != QLatin1String("-"))
            return fail(line, QStringLiteral("unknown command ") + name);
        m_toolBar.push_back(id);
    }
    return true;
}

// If the resource cannot be opened, Parse is not reached and the tables keep their earlier
// content.
bool CFrameResource::Load(const QString& name, QString* error) {
    QFile file(QStringLiteral(":/menus/%1.txt").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("missing resource ") + file.fileName();
        return false;
    }
    return Parse(QString::fromUtf8(file.readAll()), error);
}

// The pointers lead into m_menu, so they must not be used after the next Parse or Load or after
// this object is gone.
std::vector<const CMenuEntry*> CFrameResource::FindItems(int id) const {
    std::vector<const CMenuEntry*> found;
    std::function<void(const std::vector<CMenuEntry>&)> walk = [&](const std::vector<CMenuEntry>& entries) {
        for (const CMenuEntry& entry : entries) {
            if (entry.kind == CMenuEntry::Item && entry.id == id) found.push_back(&entry);
            if (entry.kind == CMenuEntry::Popup) walk(entry.children);
        }
    };
    walk(m_menu);
    return found;
}

}  // namespace zv
