/*
 * Shows the texts that PictureInfoTextsOf makes from one picture and the loaded data. The caller
 * sets the picture before the dialog is initialised, because the fields are filled only then.
 */
#include "CDiaBildInfo.h"

#include "CViewerMessages.h"
#include "PictureInfoTexts.h"
#include "ViewerDlgCDiaBildInfo.h"

namespace zv::viewer {

CDiaBildInfo::CDiaBildInfo(const CZvData& data, CViewerMessages& messages, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaBildInfo::kTemplate), parent),
      m_data(data),
      m_messages(messages) {}

bool CDiaBildInfo::OnInitDialog() {
    // Without a picture the dialog still opens, with its fields as the template left them. Only a
    // pointer is kept, so the picture must live at least until this point.
    if (!m_picture) return true;
    const CPictureInfoTexts texts = PictureInfoTextsOf(m_data, *m_picture);
    SetDlgItemText(DlgCDiaBildInfo::Number, texts.number);
    SetDlgItemText(DlgCDiaBildInfo::DateTime, texts.dateTime);
    SetDlgItemText(DlgCDiaBildInfo::DateNote, texts.dateNote);
    SetDlgItemText(DlgCDiaBildInfo::Place, texts.place);
    SetDlgItemText(DlgCDiaBildInfo::Title, texts.title);
    SetDlgItemText(DlgCDiaBildInfo::Description, texts.description);
    SetDlgItemText(DlgCDiaBildInfo::Size, texts.size);
    SetDlgItemText(DlgCDiaBildInfo::File, texts.file);
    SetDlgItemText(DlgCDiaBildInfo::Keywords, texts.keywords);
    return true;
}

// The dialog opens no help itself: it emits the topic through the shared messages object, and
// whoever is connected there finds the page.
void CDiaBildInfo::OnHelpKey() {
    emit m_messages.ShowHelp(kHelpTopic);
}

}  // namespace zv::viewer
