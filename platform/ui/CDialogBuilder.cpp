/*
 * Turns a parsed dialog template into live Qt widgets on a host. Build picks the font, measures
 * its base units and scales each control's rectangle with them, so these steps have to come in
 * that order. A caller's factory is asked for each control first, and the chain of standard kinds
 * fills in when it returns null. Radio groups and label mnemonics follow from the order of the
 * controls in the template, so moving a control there can change both. The anchor layout comes
 * last, once the widgets stand at their template positions.
 */
#include "CDialogBuilder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QTreeWidget>
#include <vector>

#include "CAnchorLayout.h"
#include "CSpinButton.h"

namespace zv {

// Refusing an entry affects lookup only: the widget itself stays where it was built, it just
// cannot be found by id.
void CControlMap::Insert(int id, QWidget* widget) {
    if (id != -1 && !m_controls.contains(id)) m_controls.insert(id, widget);
}

QFont CDialogBuilder::DialogFont(const CDialogTemplate& tmpl) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    const QString face = tmpl.fontFace.toLower();
    if (face.contains(QLatin1String("courier")) || face.contains(QLatin1String("mono"))) {
        // The assignment replaces the whole font, so the style hint is set again here and the
        // point size only after this branch.
        font = QFont(QStringLiteral("DejaVu Sans Mono"));
        font.setStyleHint(QFont::Monospace);
    }
    font.setPointSize(tmpl.fontPoints > 0 ? tmpl.fontPoints : 8);
    return font;
}

QSize CDialogBuilder::BaseUnits(const QFont& font) {
    // Measuring shapes the letters each time; every dialog and page of a window asks for the same fonts.
    thread_local QHash<QString, QSize> measured;
    const QString key = font.key();
    if (const auto found = measured.constFind(key); found != measured.constEnd()) return *found;
    const QFontMetrics metrics(font);
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters' width divided by 26 is twice the average, and adding 1 before halving rounds
    // to the nearest pixel. 338 pixels give 338 / 26 = 13 and (13 + 1) / 2 = 7, for a true average
    // of 6.5.
    const int cx = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    const QSize units(qMax(1, cx), qMax(1, metrics.height()));
    measured.insert(key, units);
    return units;
}

QRect CDialogBuilder::ToPixels(const QRect& dialogUnits, const QSize& baseUnits) {
    const int cx = baseUnits.width();
    const int cy = baseUnits.height();
    // Each field is truncated by itself. With base units 7 x 16 a width of 50 becomes 350 / 4 = 87
    // and a height of 14 becomes 224 / 8 = 28. Neighbours can therefore miss each other by a
    // pixel: x 5 plus width 5 ends at 8 + 8 = 16, while x 10 starts at 17.
    return QRect(dialogUnits.x() * cx / 4, dialogUnits.y() * cy / 8, dialogUnits.width() * cx / 4,
                 dialogUnits.height() * cy / 8);
}

namespace {

Qt::Alignment TextAlignment(const CControlTemplate& c) {
    if (c.kind == QLatin1String("CTEXT") || c.Has(QStringLiteral("CENTER")))
        return Qt::AlignHCenter | Qt::AlignTop;
    if (c.kind == QLatin1String("RTEXT") || c.Has(QStringLiteral("RIGHT")))
        return Qt::AlignRight | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

QWidget* MakeStandard(const CControlTemplate& c, QWidget* parent) {
    const QString& k = c.kind;
    if (k == QLatin1String("PUSHBUTTON") || k == QLatin1String("DEFPUSHBUTTON")) {
        auto* button = new QPushButton(c.text, parent);
        // An auto-default button would take over Return while it has the focus; with this off,
        // Return stays with the DEFPUSHBUTTON.
        button->setAutoDefault(false);
        button->setDefault(k == QLatin1String("DEFPUSHBUTTON"));
        return button;
    }
    if (k == QLatin1String("CHECKBOX") || k == QLatin1String("AUTO3STATE")) {
        auto* box = new QCheckBox(c.text, parent);
        box->setTristate(k == QLatin1String("AUTO3STATE"));
        return box;
    }
    if (k == QLatin1String("RADIOBUTTON")) {
        auto* radio = new QRadioButton(c.text, parent);
        // Automatic exclusivity would join all radio buttons of one parent into a single group.
        // Build puts them into separate QButtonGroups instead.
        radio->setAutoExclusive(false);
        return radio;
    }
    if (k == QLatin1String("GROUPBOX")) {
        return new QGroupBox(c.text, parent);
    }
    if (k == QLatin1String("LTEXT") || k == QLatin1String("CTEXT") || k == QLatin1String("RTEXT") ||
        k == QLatin1String("ICON")) {
        auto* label = new QLabel(c.text, parent);
        label->setAlignment(TextAlignment(c));
        label->setWordWrap(!c.Has(QStringLiteral("NOWRAP")));
        if (c.Has(QStringLiteral("SUNKEN"))) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return label;
    }
    if (k == QLatin1String("FRAME")) {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(c.Has(QStringLiteral("SUNKEN")) ? (QFrame::Panel | QFrame::Sunken)
                                                             : QFrame::NoFrame);
        return frame;
    }
    if (k == QLatin1String("EDITTEXT")) {
        auto* edit = new QLineEdit(c.text, parent);
        edit->setReadOnly(c.Has(QStringLiteral("READONLY")));
        if (c.Has(QStringLiteral("PASSWORD"))) edit->setEchoMode(QLineEdit::Password);
        if (c.Has(QStringLiteral("NUMBER"))) {
            // Typing is limited to digits; an empty field passes, a sign does not, and the length
            // is not limited. The edit owns the validator.
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        }
        if (c.Has(QStringLiteral("RIGHT"))) edit->setAlignment(Qt::AlignRight);
        if (c.Has(QStringLiteral("CENTER"))) edit->setAlignment(Qt::AlignHCenter);
        return edit;
    }
    if (k == QLatin1String("MULTIEDIT")) {
        auto* edit = new QPlainTextEdit(c.text, parent);
        edit->setReadOnly(c.Has(QStringLiteral("READONLY")));
        // Tab goes on to the next control, as in every other field: no text here needs a tab character.
        edit->setTabChangesFocus(true);
        return edit;
    }
    if (k == QLatin1String("COMBOBOX") || k == QLatin1String("DROPLIST")) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(k == QLatin1String("COMBOBOX"));
        combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    }
    if (k == QLatin1String("LISTBOX") || k == QLatin1String("CHECKLISTBOX")) {
        auto* list = new QListWidget(parent);
        if (c.Has(QStringLiteral("SORT"))) list->setSortingEnabled(true);
        if (c.Has(QStringLiteral("MULTISEL"))) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        return list;
    }
    if (k == QLatin1String("LISTVIEW")) {
        auto* list = new QTreeWidget(parent);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setAllColumnsShowFocus(true);
        // The default is the reverse of the list box above: several rows can be selected unless
        // the template says SINGLESEL.
        list->setSelectionMode(c.Has(QStringLiteral("SINGLESEL")) ? QAbstractItemView::SingleSelection
                                                                  : QAbstractItemView::ExtendedSelection);
        list->setHeaderHidden(c.Has(QStringLiteral("NOHEADER")));
        return list;
    }
    if (k == QLatin1String("TREEVIEW")) {
        auto* tree = new QTreeWidget(parent);
        tree->setHeaderHidden(true);
        tree->setColumnCount(1);
        return tree;
    }
    if (k == QLatin1String("SPIN")) {
        return new CSpinButton(parent);
    }
    if (k == QLatin1String("PROGRESS")) {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        bar->setRange(0, 100);
        bar->setValue(0);
        return bar;
    }
    if (k == QLatin1String("DATETIME")) {
        auto* edit = new QDateEdit(parent);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        return edit;
    }
    if (k == QLatin1String("SLIDER")) {
        return new QSlider(Qt::Horizontal, parent);
    }
    // CUSTOM without a factory, or an unknown kind: an empty area keeps the layout.
    return new QFrame(parent);
}

}  // namespace

CAnchorLayout* CDialogBuilder::Layout(const QWidget* host) {
    return host ? qobject_cast<CAnchorLayout*>(host->layout()) : nullptr;
}

CControlMap CDialogBuilder::Build(const CDialogTemplate& tmpl, QWidget* host, const CustomFactory& custom) {
    const QFont font = DialogFont(tmpl);
    // Set before the children are made, so that they inherit it and the size hint used below is
    // measured in this font.
    host->setFont(font);
    const QSize units = BaseUnits(font);
    const QRect client = ToPixels(QRect(0, 0, tmpl.cx, tmpl.cy), units);

    CControlMap map;
    QButtonGroup* radioGroup = nullptr;
    // A static text with a mnemonic ("Name &Verzeichnis") moves the focus to the control after it.
    QLabel* mnemonicLabel = nullptr;
    bool previousWasRadio = false;
    std::vector<std::pair<QWidget*, CControlFollow>> followers;
    for (const CControlTemplate& c : tmpl.controls) {
        QWidget* widget = custom ? custom(c, host) : nullptr;
        if (!widget) widget = MakeStandard(c, host);
        widget->setObjectName(QString::number(c.id));
        QRect rect = ToPixels(QRect(c.x, c.y, c.cx, c.cy), units);
        // With a vertical base unit of 16 a template height of 60 gives 120 pixels; if the closed
        // box asks for 24, it gets 24.
        if (c.kind == QLatin1String("COMBOBOX") || c.kind == QLatin1String("DROPLIST")) {
            // The template's height includes the dropped-down list.
            rect.setHeight(qMin(rect.height(), widget->sizeHint().height()));
        }
        widget->setGeometry(rect);
        if (c.Has(QStringLiteral("DISABLED"))) widget->setEnabled(false);
        if (c.Has(QStringLiteral("HIDDEN"))) widget->setVisible(false);
        // Boxes and frames go behind their siblings; otherwise one listed after the controls it
        // surrounds would lie over them and take their mouse clicks.
        if (c.kind == QLatin1String("GROUPBOX") || c.kind == QLatin1String("FRAME")) widget->lower();

        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            // A group starts at a radio button that follows another kind of control or carries
            // GROUP. For radios A, B, C with GROUP, D the groups are A+B and C+D; a label between
            // B and C would split them the same way. The host owns the groups.
            if (!previousWasRadio || c.Has(QStringLiteral("GROUP")) || !radioGroup) {
                radioGroup = new QButtonGroup(host);
                radioGroup->setExclusive(true);
            }
            radioGroup->addButton(radio);
            previousWasRadio = true;
        } else {
            previousWasRadio = false;
        }
        auto* label = qobject_cast<QLabel*>(widget);
        // Other labels in between are skipped: after "&Name" and a plain "optional", the next edit
        // field still becomes the buddy of "&Name". A second label with a mnemonic replaces the
        // waiting one.
        if (mnemonicLabel && !label) {
            mnemonicLabel->setBuddy(widget);
            mnemonicLabel = nullptr;
        }
        // A doubled ampersand is a literal character, so "Save && Close" has no mnemonic and must
        // not claim a control.
        if (label && QString(label->text()).remove(QStringLiteral("&&")).contains(QLatin1Char('&'))) {
            mnemonicLabel = label;
        }
        map.Insert(c.id, widget);
        // The layout does not exist yet, so controls that move or grow wait in this list until it
        // does.
        if (!c.follow.IsFixed()) followers.emplace_back(widget, c.follow);
    }
    host->resize(client.size());
    // The template's size is the host's minimum; controls follow the host as their template says.
    auto* layout = new CAnchorLayout(host, client.size());
    for (const auto& [widget, follow] : followers) layout->Follow(widget, follow);
    return map;
}

QWidget* CDialogBuilder::PlaceInTabOrder(QWidget* after, QWidget* compound) {
    // The stops inside compound in their present order; widgets that pass their focus on are no stops.
    std::vector<QWidget*> stops;
    // The focus chain is a ring, so the walk ends when it is back at compound. The stops are
    // collected first because setTabOrder relinks the chain being walked.
    for (QWidget* w = compound->nextInFocusChain(); w != compound; w = w->nextInFocusChain()) {
        if (compound->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops.push_back(w);
    }
    // Each stop is hung behind the one before: for stops A and B the chain becomes after, A, B,
    // and B is returned, ready to be passed as after for the next page.
    for (QWidget* stop : stops) {
        QWidget::setTabOrder(after, stop);
        after = stop;
    }
    return after;
}

}  // namespace zv
