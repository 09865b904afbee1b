/*
 * Sets up the price request form: length limits first, then the list of usages, then the picture
 * number and the requester's address from the profile. The caller sets the picture number before
 * the dialog is initialised, because it is copied into its field only once.
 */
#include "CDiaPrice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "CDataBildPrice.h"
#include "CStringTable.h"
#include "ViewerDlgCDiaPrice.h"
#include "ViewerStringIds.h"

namespace zv::viewer {

namespace {

struct FieldLimit {
    int id;
    int maxLength;
};

// A new input field of the form needs an entry here, or its text stays without one of these
// limits.
constexpr FieldLimit kLimits[] = {
    {DlgCDiaPrice::PictureNumber, 20}, {DlgCDiaPrice::Use, 100},     {DlgCDiaPrice::Format, 30},
    {DlgCDiaPrice::PrintRun, 20},      {DlgCDiaPrice::Remarks, 200}, {DlgCDiaPrice::Company, 50},
    {DlgCDiaPrice::Name, 50},          {DlgCDiaPrice::Address, 50},  {DlgCDiaPrice::Place, 50},
    {DlgCDiaPrice::Phone, 30},         {DlgCDiaPrice::EMail, 50},
};

}  // namespace

CDiaPrice::CDiaPrice(const CSettingsStore& store, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaPrice::kTemplate), parent), m_store(store) {}

bool CDiaPrice::OnInitDialog() {
    for (const FieldLimit& limit : kLimits) LimitText(limit.id, limit.maxLength);
    CDataBildPrice contact;
    contact.Load(m_store);
    auto* use = Item<QComboBox>(DlgCDiaPrice::Use);
    // The usage texts are read by counting up, so their ids must stay consecutive from
    // UseNewspapers to UseCalendars.
    for (int id = Str::UseNewspapers; id <= Str::UseCalendars; ++id) use->addItem(LoadString(id));
    SetDlgItemText(DlgCDiaPrice::PictureNumber, m_pictureNumber);
    // A QComboBox makes its first added item current, so the text is emptied to open the form
    // without a usage chosen.
    SetDlgItemText(DlgCDiaPrice::Use, QString());
    SetDlgItemText(DlgCDiaPrice::Company, contact.GetCompany());
    SetDlgItemText(DlgCDiaPrice::Name, contact.GetName());
    SetDlgItemText(DlgCDiaPrice::Address, contact.GetAddress());
    SetDlgItemText(DlgCDiaPrice::Place, contact.GetPlace());
    SetDlgItemText(DlgCDiaPrice::Phone, contact.GetPhone());
    SetDlgItemText(DlgCDiaPrice::EMail, contact.GetEMail());
    return true;
}

void CDiaPrice::LimitText(int id, int maxLength) {
    QWidget* control = GetDlgItem(id);
    // A combo box has a line edit only when it is editable; one without it falls through the other
    // tests and gets no limit.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
        combo->lineEdit()->setMaxLength(maxLength);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setMaxLength(maxLength);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
        // QPlainTextEdit has no maximum length, so text that is too long is cut after the change:
        // 205 characters pasted into the remarks become 200. setPlainText emits textChanged again,
        // but that inner call finds the length within the limit and returns. It also puts the
        // cursor at the start, hence the move to the end.
        connect(text, &QPlainTextEdit::textChanged, this, [text, maxLength] {
            if (text->toPlainText().size() <= maxLength) return;
            text->setPlainText(text->toPlainText().left(maxLength));
            text->moveCursor(QTextCursor::End);
        });
    }
}

}  // namespace zv::viewer
