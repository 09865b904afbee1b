#pragma once
#include <array>

namespace zv {

class CDialogBase;
class CKvImportOption;

// The delimiter controls the text import's and the text export's delimiter pages share: two radio groups
// in code order with their own-delimiter edits, and the qualifier list.
struct CKvDelimiterControls {
    std::array<int, 5> fieldRadios{};
    int fieldOwn = 0;
    std::array<int, 5> keyRadios{};
    int keyOwn = 0;
    int qualifier = 0;

    // Fills the qualifier list and shows the choices of settings.
    void Show(CDialogBase& page, const CKvImportOption& settings) const;
    // The page's choices into choices (delimiter codes and texts, qualifier code).
    void Read(const CDialogBase& page, CKvImportOption& choices) const;
    // Each own-delimiter edit only while its "Andere:" is chosen.
    void EnableOwnEdits(CDialogBase& page) const;
    // Says why choices cannot be taken (with the focus on the edit concerned); false when they pass.
    bool Refuse(CDialogBase& page, const CKvImportOption& choices) const;
};

}  // namespace zv
