#include "CDiaHTMLStep4.h"

#include <QAbstractButton>

#include "CImageOptionControls.h"
#include "COptionHTML.h"
#include "DlgCDiaHTMLStep4.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 79;
namespace D = DlgCDiaHTMLStep4;

// The shared image-option controls as every such template numbers them; this page has no resize group and a
// sharpening switch of its own.
CImageOptionIds ImageOptionIds() {
    CImageOptionIds ids = CImageOptionIds::Standard();
    ids.resize = 0;
    ids.maxSize = 0;
    ids.resizeLabels.clear();
    ids.sharpen = D::Sharpen;
    return ids;
}

}  // namespace

CDiaHTMLStep4::CDiaHTMLStep4(COptionHTML& option, CSettingsStore& store, QWidget* parent)
    : CWizardPage(QString::fromLatin1(D::kTemplate), kHelpTopic, parent), m_option(option), m_store(store) {}

bool CDiaHTMLStep4::OnInitDialog() {
    m_imageOptions = new CImageOptionControls(*this, ImageOptionIds());
    CheckDlgButton(D::Create, m_option.GetPicCreate() != 0);
    CheckDlgButton(D::OnlyMissing, m_option.GetPicCreateOnlyMissing() != 0);
    m_imageOptions->Put(m_option.GetImageParams());
    m_imageOptions->Connect([this] { EnableControls(); });
    connect(Item<QAbstractButton>(D::Create), &QAbstractButton::clicked, this, [this] { EnableControls(); });
    EnableControls();
    return true;
}

void CDiaHTMLStep4::EnableControls() {
    const bool create = IsDlgButtonChecked(D::Create);
    EnableDlgItem(D::OnlyMissing, create);
    m_imageOptions->Enable(create);
}

bool CDiaHTMLStep4::CheckAndSave() {
    // Without images nothing below is in use, and a disabled field never holds the wizard up.
    const bool create = IsDlgButtonChecked(D::Create);
    const auto on = [this, create](int id) { return create && IsDlgButtonChecked(id); };
    if (on(D::Sign) && !m_imageOptions->CheckAlpha()) return false;
    if (on(D::Sharpen) && !m_imageOptions->CheckSharpen()) return false;
    if (on(D::Compress) && !m_imageOptions->CheckQuality()) return false;
    m_option.SetPicCreate(create ? 1 : 0);
    m_option.SetPicCreateOnlyMissing(IsDlgButtonChecked(D::OnlyMissing) ? 1 : 0);
    m_imageOptions->Take(m_option.ImageParams());
    m_option.Save(m_store);
    return true;
}

}  // namespace zv
