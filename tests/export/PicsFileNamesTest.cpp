#include <gtest/gtest.h>

#include "PicsFileNames.h"

namespace zv {
namespace {

TEST(PicsFileNamesTest, NamesAreBareSafeUniqueAndWritable) {
    const QString longStem(250, 'l');
    const struct {
        const char* name;
        std::vector<std::pair<qint32, QString>> stored;
        QHash<qint32, QString> expected;
    } cases[] = {
        {"bare name after either separator",
         {{1, "/data/a/IMG_0001.jpg"}, {2, "C:\\Fotos\\Urlaub\\Strand.JPG"}, {3, "plain.png"}},
         {{1, "IMG_0001.jpg"}, {2, "Strand.JPG"}, {3, "plain.png"}}},
        {"a shared name gets each record number",
         {{42, "/a/IMG_0001.jpg"}, {7, "\\b\\IMG_0001.jpg"}, {8, "/c/IMG_0002.jpg"}},
         {{42, "IMG_0001_42.jpg"}, {7, "IMG_0001_7.jpg"}, {8, "IMG_0002.jpg"}}},
        {"letter case makes another name", {{1, "/a/x.jpg"}, {2, "/b/X.jpg"}}, {{1, "x.jpg"}, {2, "X.jpg"}}},
        {"a picture listed twice is one name", {{5, "/a/y.jpg"}, {5, "/a/y.jpg"}}, {{5, "y.jpg"}}},
        {"a picture listed twice among shared names",
         {{5, "/a/y.jpg"}, {6, "/b/y.jpg"}, {5, "/a/y.jpg"}},
         {{5, "y_5.jpg"}, {6, "y_6.jpg"}}},
        {"a format that cannot be written is a JPEG",
         {{1, "/raw/IMG_7.dng"}, {2, "/p/scan.psd"}},
         {{1, "IMG_7dng.jpg"}, {2, "scanpsd.jpg"}}},
        {"the JPEG name counts when names are shared",
         {{3, "/r/a.dng"}, {4, "/s/adng.jpg"}},
         {{3, "adng_3.jpg"}, {4, "adng_4.jpg"}}},
        {"a numbered name that meets a taken one",
         {{1, "a/x.jpg"}, {2, "b/x.jpg"}, {3, "x_1.jpg"}},
         {{1, "x_1_2.jpg"}, {2, "x_2.jpg"}, {3, "x_1.jpg"}}},
        {"no extension", {{9, "/x/README"}, {10, "/y/README"}}, {{9, "README_9"}, {10, "README_10"}}},
        {"nothing leaves the folder", {{1, "a/..\\..\\evil:name?.jpg"}}, {{1, "evil_name_.jpg"}}},
        {"names that are nothing", {{1, ".."}, {2, ""}}, {{1, "__1"}, {2, "__2"}}},
        {"non-ASCII names stay", {{1, "/Bilder/Grüße aus Köln.jpg"}}, {{1, "Grüße aus Köln.jpg"}}},
        {"long names keep number and extension",
         {{1, "a/" + longStem + ".jpg"}, {2, "b/" + longStem + ".jpg"}},
         {{1, longStem.left(249) + "_1.jpg"}, {2, longStem.left(249) + "_2.jpg"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PicsFileNames(c.stored), c.expected);
    }
}

}  // namespace
}  // namespace zv
