// Texts cameras write into every picture are not descriptions.
#include <gtest/gtest.h>

#include "CameraFillerText.h"

namespace zv {
namespace {

// Runs a table of texts through IsCameraFillerText: known camera texts count as filler, also in
// lower case or with blanks around them, and so do empty and blank texts. The whole text must
// match, so "OLYMPUS DIGITAL CAMERA am See" stays a description.
TEST(CameraFillerText, KnownFillersAndBlanksAreNoDescription) {
    const struct {
        const char* text;
        bool filler;
    } cases[] = {
        {"OLYMPUS DIGITAL CAMERA", true},
        {"KONICA MINOLTA DIGITAL CAMERA", true},
        {"  olympus digital camera\t ", true},
        {"SONY DSC ", true},
        {"", true},
        {"     ", true},
        {"\r\n\t", true},
        {"OLYMPUS DIGITAL CAMERA am See", false},
        {"Abend am See", false},
        {"Olympus", false},
        {"Grüße vom See", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCameraFillerText(QString::fromUtf8(c.text)), c.filler) << '"' << c.text << '"';
}

}  // namespace
}  // namespace zv
