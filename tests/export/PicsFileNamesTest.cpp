/*
 * Checks the file names that PicsFileNames gives to a list of pictures, from plain names to
 * collisions, unusable characters and very long stems.
 */
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "PicsFileNames.h"

namespace zv {
namespace {

// The expected names stand in the order of the pictures, one for each.
struct NamesCase {
    const char* name;
    std::vector<PicsPicture> pictures;
    std::vector<QString> expected;
};

TEST(PicsFileNames, NamesEachPictureOnce) {
    // 250 letters and ".jpg" are 254 characters; "_1" would make 256, so the stem is cut to 249
    // and the name has 255.
    const QString longStem(250, 'l');
    // Where a numbered name meets a real one, pictures 1 and 2 share "x.jpg" and would become
    // "x_1.jpg" and "x_2.jpg". Picture 3 already owns "x_1.jpg", so picture 1 moves on to
    // "x_1_2.jpg".
    const std::vector<NamesCase> cases = {
        {"last part after either separator",
         {{1, "2003\\Urlaub\\IMG_0001.jpg", false}, {2, "2004/Mai/b.jpg", false}, {3, "c.jpg", false}},
         {"IMG_0001.jpg", "b.jpg", "c.jpg"}},
        {"same name, different pictures",
         {{42, "a/IMG_0001.jpg", false}, {7, "b\\IMG_0001.jpg", false}, {8, "IMG_0002.jpg", false}},
         {"IMG_0001_42.jpg", "IMG_0001_7.jpg", "IMG_0002.jpg"}},
        {"names differing in case are different",
         {{1, "a/x.jpg", false}, {2, "b/X.jpg", false}},
         {"x.jpg", "X.jpg"}},
        {"the same picture twice keeps its name",
         {{5, "a/x.jpg", false}, {5, "a/x.jpg", false}},
         {"x.jpg", "x.jpg"}},
        {"a numbered name meets a real one",
         {{1, "a/x.jpg", false}, {2, "b/x.jpg", false}, {3, "x_1.jpg", false}},
         {"x_1_2.jpg", "x_2.jpg", "x_1.jpg"}},
        {"a format that cannot be written becomes JPEG when re-encoded",
         {{1, "scan.psd", true}, {2, "raw.nef", true}, {3, "keep.psd", false}, {4, "b.png", true}},
         {"scanpsd.jpg", "rawnef.jpg", "keep.psd", "b.png"}},
        {"a JPEG name that meets another",
         {{1, "scan.psd", true}, {2, "scanpsd.jpg", false}},
         {"scanpsd_1.jpg", "scanpsd_2.jpg"}},
        {"unsafe names stay inside pics",
         {{1, "..", false}, {2, "a\\b/c:d?.jpg", false}, {3, "", false}},
         {"__1", "c_d_.jpg", "__3"}},
        {"no extension", {{1, "a/README", false}, {2, "b/README", false}}, {"README_1", "README_2"}},
        {"long names keep number and extension",
         {{1, "a/" + longStem + ".jpg", false}, {2, "b/" + longStem + ".jpg", false}},
         {longStem.left(249) + "_1.jpg", longStem.left(249) + "_2.jpg"}},
    };
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PicsFileNames(c.pictures), c.expected);
    }
}

}  // namespace
}  // namespace zv
