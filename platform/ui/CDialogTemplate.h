#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace zv {

// How a control follows its window when the window grows past the template's size: the share (percent) of
// the extra width and height by which it moves right and down and by which it grows. All zero: it stays.
struct CControlFollow {
    int moveX = 0;
    int moveY = 0;
    int growX = 0;
    int growY = 0;

    bool IsFixed() const { return moveX == 0 && moveY == 0 && growX == 0 && growY == 0; }
    bool operator==(const CControlFollow&) const = default;
};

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
    CControlFollow follow;

    bool Has(const QString& flag) const { return flags.contains(flag); }
};

// A dialog resource as data: id, caption, size, font and controls, in the order of their tab stops.
//
// Text form, one item per line ("#" starts a comment, texts in double quotes, "\"" and "\\" escaped):
//   DIALOG <id> "<caption>" <cx> <cy>
//   FONT <points> "<face>"
//   STYLE <words...>                 (CHILD for pages and forms; MODALFRAME CAPTION SYSMENU for boxes;
//                                     THICKFRAME: the user may make the dialog larger)
//   <KIND> <id> "<text>" <x> <y> <cx> <cy> [FLAG ...] [MOVE:<x>,<y>] [GROW:<x>,<y>]
// MOVE and GROW give the control's CControlFollow in percent (0 to 100): a list that fills the window is
// GROW:100,100, a button at the bottom right MOVE:100,100, two lists above each other share the extra height
// (GROW:0,50 and MOVE:0,50 GROW:0,50).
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
    bool IsResizable() const { return style.contains(QStringLiteral("THICKFRAME")); }

    // Parses the text form; throws std::runtime_error naming the line on malformed input.
    static CDialogTemplate Parse(const QString& text, const QString& name = QString());
    // Loads ":/dialogs/<name>.dlg" of the program's own resource set; throws std::runtime_error when it is
    // missing or malformed.
    static CDialogTemplate Load(const QString& name);
};

}  // namespace zv
