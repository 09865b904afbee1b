/*
 * Lets the user set the gallery's background picture and its four colours. m_colours is the page's
 * working copy: OnInitDialog fills it from the option, OnCommand changes one entry, ShowColours
 * paints the swatches from it and CheckAndSave writes it back. Its order has to agree with
 * kColourControls, as both are read with the same index.
 */
#include "CDiaHTMLStep3.h"

#include <QLabel>
#include <QLineEdit>

#include "COptionHTML.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaHTMLStep3.h"
#include "FontColor.h"
#include "StringIds.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 78;
constexpr int kPathLength = 255;
namespace D = DlgCDiaHTMLStep3;

struct ColourControls {
    int button;
    int swatch;
};
// In the order of the page's colours.
constexpr ColourControls kColourControls[] = {{D::BackColorButton, D::BackColorSwatch},
                                              {D::TextColorButton, D::TextColorSwatch},
                                              {D::LinkColorButton, D::LinkColorSwatch},
                                              {D::LinkOverColorButton, D::LinkOverColorSwatch}};
}  // namespace

CDiaHTMLStep3::CDiaHTMLStep3(COptionHTML& option, CSettingsStore& store, QWidget* parent)
    : CWizardPage(QString::fromLatin1(D::kTemplate), kHelpTopic, parent), m_option(option), m_store(store) {}

bool CDiaHTMLStep3::OnInitDialog() {
    Item<QLineEdit>(D::BackBitmap)->setMaxLength(kPathLength);
    SetDlgItemText(D::BackBitmap, m_option.GetBackBitmap());
    m_colours = {m_option.GetBackColor(), m_option.GetTextColor(), m_option.GetLinkColor(),
                 m_option.GetLinkOverColor()};
    // A QLabel does not fill its background by itself; without this the palette colour set in
    // ShowColours would not show.
    for (const ColourControls& controls : kColourControls)
        Item<QLabel>(controls.swatch)->setAutoFillBackground(true);
    ShowColours();
    return true;
}

void CDiaHTMLStep3::ShowColours() {
    for (int i = 0; i < kColourCount; ++i) {
        auto* swatch = Item<QLabel>(kColourControls[i].swatch);
        // The palette is copied, changed in one role and set back, so the label keeps its other
        // colours.
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, ColorFromColorRef(m_colours.at(static_cast<size_t>(i))));
        swatch->setPalette(palette);
    }
}

void CDiaHTMLStep3::OnCommand(int id) {
    if (id == D::BackBitmapBrowse) {
        const QString chosen = CServices::FileDialogs().GetSaveFileName(
            this, QString(), QStringLiteral("*.jpg"),
            CFileDialogService::QtFilter(LoadString(Str::FilterGalleryBackground)));
        if (!chosen.isEmpty()) SetDlgItemText(D::BackBitmap, chosen);
        return;
    }
    // A button's place in the table is the index of its colour: LinkColorButton stands third, so
    // it changes entry 2, the link colour.
    for (int i = 0; i < kColourCount; ++i) {
        if (id != kColourControls[i].button) continue;
        ColorRef& colour = m_colours.at(static_cast<size_t>(i));
        // Without a chosen colour the entry stays as it is. The dialog works with QColor and the
        // option with ColorRef, hence the conversion in both directions.
        if (const auto chosen =
                CServices::ColorDialogs().GetColor(this, ColorFromColorRef(colour), QString())) {
            colour = ColorRefFromColor(*chosen);
            ShowColours();
        }
    }
}

bool CDiaHTMLStep3::CheckAndSave() {
    // This page refuses nothing, so leaving it saves whatever the field and m_colours hold.
    m_option.SetBackBitmap(GetDlgItemText(D::BackBitmap).trimmed());
    m_option.SetBackColor(m_colours[kBack]);
    m_option.SetTextColor(m_colours[kText]);
    m_option.SetLinkColor(m_colours[kLink]);
    m_option.SetLinkOverColor(m_colours[kLinkOver]);
    m_option.Save(m_store);
    return true;
}

}  // namespace zv
