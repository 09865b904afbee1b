#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace zv {

// One control of a dialog template, positions and sizes in dialog units.
struct CControlTemplate {
    QString kind;  // PUSHBUTTON, DEFPUSHBUTTON, CHECKBOX, RADIOBUTTON, GROUPBOX, LTEXT, CTEXT, RTEXT, FRAME,
                   // EDITTEXT, MULTIEDIT, COMBOBOX, DROPLIST, LISTBOX, CHECKLISTBOX, LISTVIEW, TREEVIEW,
                   // SPIN, PROGRESS, DATETIME, SLIDER, ICON, CUSTOM
    int id = -1;
    QString text;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    QStringList flags;  // GROUP, DISABLED, HIDDEN, READONLY, PASSWORD, NUMBER, SORT, MULTISEL, OWNERDRAW, ...

    bool Has(const QString& flag) const { return flags.contains(flag); }
};

// A dialog resource as data: id, caption, size, font and controls, in the order of their tab stops.
//
// Text form, one item per line ("#" starts a comment, texts in double quotes, "\"" and "\\" escaped):
//   DIALOG <id> "<caption>" <cx> <cy>
//   FONT <points> "<face>"
//   STYLE <words...>                 (CHILD for pages and forms; MODALFRAME CAPTION SYSMENU for boxes)
//   <KIND> <id> "<text>" <x> <y> <cx> <cy> [FLAG ...]
struct CDialogTemplate {
    QString name;
    int id = 0;
    QString caption;
    int cx = 0;
    int cy = 0;
    int fontPoints = 8;
    QString fontFace = QStringLiteral("MS Sans Serif");
    QStringList style;
    std::vector<CControlTemplate> controls;

    const CControlTemplate* Find(int controlId) const;
    bool IsChild() const { return style.contains(QStringLiteral("CHILD")); }

    // Parses the text form; throws std::runtime_error naming the line on malformed input.
    static CDialogTemplate Parse(const QString& text, const QString& name = QString());
    // Loads ":/dialogs/<name>.dlg" of the program's own resource set; throws std::runtime_error when it is
    // missing or malformed.
    static CDialogTemplate Load(const QString& name);
};

}  // namespace zv
