/*
 * Offers two kinds of picture display as radio buttons and, on OK, stores the choice in the
 * options and saves them. The caller hands over the options with SetOptions before the dialog is
 * initialised.
 */
#include "CDiaOptionImage.h"

#include "COptions.h"
#include "CViewerMessages.h"
#include "ViewerDlgCDiaOptionImage.h"
#include "WinTypes.h"

namespace zv::viewer {

CDiaOptionImage::CDiaOptionImage(CSettingsStore& store, CViewerMessages& messages, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaOptionImage::kTemplate), parent),
      m_store(store),
      m_messages(messages) {}

bool CDiaOptionImage::OnInitDialog() {
    // Any stored kind but the detail picture shows as the preview.
    const bool detail = m_options && m_options->GetImageType() == COptions::kDetailPicture;
    CheckDlgButton(detail ? DlgCDiaOptionImage::Original : DlgCDiaOptionImage::Preview, true);
    return true;
}

void CDiaOptionImage::OnOK() {
    // Without options nothing is stored, but the dialog still ends with IDOK. Anything but a
    // checked Original button counts as the preview, the same default as when the dialog opens.
    if (m_options) {
        m_options->SetImageType(IsDlgButtonChecked(DlgCDiaOptionImage::Original) ? COptions::kDetailPicture
                                                                                 : COptions::kPreviewPicture);
        m_options->Save(m_store);
    }
    EndDialog(IDOK);
}

void CDiaOptionImage::OnHelpKey() {
    emit m_messages.ShowHelp(kHelpTopic);
}

}  // namespace zv::viewer
