#pragma once
#include <QObject>
#include <array>
#include <vector>

#include "CImageParams.h"

namespace zv {

class CDialogBase;

// The control ids of the image options in one dialog; 0 where the dialog has no such control. The
// labels of a group are enabled and disabled with it.
struct CImageOptionIds {
    int resize = 0;
    int maxSize = 0;
    std::vector<int> resizeLabels;
    int sign = 0;
    int signText = 0;
    int fontButton = 0;
    int fontSample = 0;
    int colorButton = 0;
    int colorSwatch = 0;
    int alpha = 0;
    // Top left, top centre, top right, ... bottom right: the watermark positions 0 to 8.
    std::array<int, 9> positions{};
    std::vector<int> signLabels;
    int sharpen = 0;
    // Normal, stronger, user-defined: the sharpening modes 0 to 2.
    std::array<int, 3> sharpenModes{};
    int radius = 0;
    int amount = 0;
    int threshold = 0;
    std::vector<int> unsharpLabels;
    int compress = 0;
    int quality = 0;
    std::vector<int> compressLabels;

    // The ids and labels of the CD-ROM export's template, which the other image-option templates repeat
    // (a page without a group or with another switch changes those fields).
    static CImageOptionIds Standard();
};

// The image options (resize, watermark with font, colour, position and transparency, sharpening, JPEG
// quality) of the export dialogs that make images, worked on through the dialog's own control ids.
// Values go to and from CImageParams, which each export's settings hold. The checks are separate so that
// each dialog keeps its own order; a failing check shows its message and puts the focus on its control.
class CImageOptionControls : public QObject {
    Q_OBJECT
  public:
    CImageOptionControls(CDialogBase& dialog, CImageOptionIds ids);

    // Connects the check boxes, mode buttons, font and colour buttons; changed runs after every click
    // that can change the enabling (the dialog then calls Enable with its own master switch).
    void Connect(const std::function<void()>& changed);
    void Put(const CImageParams& params);
    // Switch states always; a group's values only while its switch is on (the unsharp values only in
    // the user-defined mode), as read from the controls. Call after the checks passed.
    void Take(CImageParams& params) const;
    // Each group is enabled only when its switch and master are on.
    void Enable(bool master);

    bool CheckMaxSize(int low, int high, int messageId) const;
    // The size as a decimal number whose whole part lies from low to high; else message.
    bool CheckDecimalSize(int low, int high, const QString& message) const;
    bool CheckSignText() const;
    // Only in the user-defined mode: radius and amount say what is wrong and the check goes on, the
    // threshold ends it; false when any failed.
    bool CheckSharpen() const;
    bool CheckAlpha() const;
    bool CheckQuality() const;

    const LogFontData& Font() const { return m_font; }
    ColorRef Color() const { return m_color; }
    int Position() const;
    int SharpenMode() const;

  private:
    bool On(int id) const;
    void Fail(int stringId, int focusId) const;
    void ChooseFont();
    void ChooseColor();
    void ShowFont();
    void ShowColor();

    CDialogBase& m_dialog;
    CImageOptionIds m_ids;
    LogFontData m_font;
    ColorRef m_color = 0xC8C8C8;
};

}  // namespace zv
