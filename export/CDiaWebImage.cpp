/*
 * Serves as both image pages of the web transfer wizard, with m_kind choosing between thumbnails
 * and detail images. The kind decides the texts, the help topic, whether the size group is shown
 * and under which flag the options are saved. The shared image controls do the filling, checking
 * and reading back, while the create box switches all of them on or off.
 */
#include "CDiaWebImage.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "CImageOptionControls.h"
#include "COptionWebImage.h"
#include "CStringTable.h"
#include "DlgCDiaWebImage.h"
#include "StringIds.h"

namespace zv {

namespace {

namespace D = DlgCDiaWebImage;

constexpr int kHelpThumbnails = 93;
constexpr int kDetailSizeLow = 150;
constexpr int kDetailSizeHigh = 600;

// The shared image-option controls as every such template numbers them; the size group is this page's own.
CImageOptionIds ImageOptionIds() {
    CImageOptionIds ids = CImageOptionIds::Standard();
    ids.resize = D::SizeOn;
    ids.maxSize = D::Size;
    ids.resizeLabels = {D::SizeUnit};
    return ids;
}

}  // namespace

// The kind is added to the first help topic, so its values also have to match the order of the
// topics.
CDiaWebImage::CDiaWebImage(int kind, COptionWebImage& options, CSettingsStore& store, QWidget* parent)
    : CWizardPage(QString::fromLatin1(D::kTemplate), kHelpThumbnails + kind, parent),
      m_kind(kind),
      m_options(options),
      m_store(store) {}

bool CDiaWebImage::OnInitDialog() {
    // Has to exist before the calls below, since EnableControls uses it without a check.
    m_controls = new CImageOptionControls(*this, ImageOptionIds());
    const bool thumbnails = m_kind == kThumbnails;
    SetDlgItemText(D::Intro, LoadString(thumbnails ? Str::WebIntroThumbs : Str::WebIntroDetail));
    SetDlgItemText(D::Create, LoadString(thumbnails ? Str::WebCreateThumbs : Str::WebCreateDetail));
    // Thumbnails have the gallery's one size.
    for (const int id : {int{D::Size}, int{D::SizeUnit}, int{D::SizeOn}}) ShowDlgItem(id, !thumbnails);
    CheckDlgButton(D::Create, m_options.GetCreate() != 0);
    m_controls->Put(m_options.GetImageParams());
    m_controls->Connect([this] { EnableControls(); });
    connect(Item<QAbstractButton>(D::Create), &QAbstractButton::clicked, this, [this] { EnableControls(); });
    EnableControls();
    return true;
}

void CDiaWebImage::EnableControls() {
    m_controls->Enable(IsDlgButtonChecked(D::Create));
}

// With the create box off, the image values are neither checked nor taken, so the earlier ones
// stay and only the switch changes. With it on, the first group that fails keeps the page, and no
// option has been changed by then.
bool CDiaWebImage::SaveSettings() {
    const bool create = IsDlgButtonChecked(D::Create);
    if (create) {
        // Only groups in use are checked: a disabled field never holds the page.
        const auto on = [this](int id) { return IsDlgButtonChecked(id); };
        if (on(D::Sign) && (!m_controls->CheckAlpha() || !m_controls->CheckSignText())) return false;
        if (on(D::Compress) && !m_controls->CheckQuality()) return false;
        if (on(D::Sharpen) && !m_controls->CheckSharpen()) return false;
        if (m_kind == kDetailImages && on(D::SizeOn) &&
            !m_controls->CheckDecimalSize(
                kDetailSizeLow, kDetailSizeHigh,
                LoadString(Str::MsgDetailSizeRange).arg(kDetailSizeLow).arg(kDetailSizeHigh)))
            return false;
        // Comes before the size is set below, so that for detail images the size worked out there
        // is the one that stays. An entry of "300.7" is saved as 300, because the cast drops the
        // fraction.
        m_controls->Take(m_options.ImageParams());
        // The size passed as a decimal number; its whole part counts.
        if (m_kind == kDetailImages && on(D::SizeOn))
            m_options.ImageParams().maxSize = static_cast<int>(GetDlgItemText(D::Size).trimmed().toDouble());
    }
    m_options.SetCreate(create ? 1 : 0);
    // The kind is the same flag the wizard loads these options with, so both image pages keep
    // separate settings.
    m_options.Save(m_store, m_kind);
    return true;
}

}  // namespace zv
