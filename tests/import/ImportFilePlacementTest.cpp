/*
 * Runs PlaceImportFile through a table of targets and checks its three answers: whether the file
 * is in place, whether a copy was made, and why not. The files at the targets are prepared once
 * and the cases share the folder.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <optional>

#include "FullDisk.h"
#include "ImportFilePlacement.h"
#include "SystemReason.h"
#include "TestFiles.h"

namespace zv {
namespace {

// Where the file goes and what the import is told: a copy that cannot be made says why, in German.
TEST(ImportFilePlacementTest, ACopyThatFailsSaysTheSystemsReason) {
    const QString folder = test::MakeTempFolder("placement");
    const QString source = folder + "/source.jpg";
    test::WriteFile(source, QByteArray(4096, 'p'));
    test::WriteFile(folder + "/medium/same.jpg", QByteArray(4096, 'p'));
    test::WriteFile(folder + "/medium/other.jpg", "another picture");
    struct Case {
        const char* name;
        QString target;
        bool placed;
        bool copied;
        QString reason;
        bool fullDisk = false;
    };
    // Equal bytes count as placed without a copy. Different bytes are refused with an empty
    // reason; only a copy that fails brings the system's text.
    const Case cases[] = {
        {"a free name", folder + "/medium/new.jpg", true, true, {}},
        {"the same bytes there", folder + "/medium/same.jpg", true, false, {}},
        {"other bytes there", folder + "/medium/other.jpg", false, false, {}},
        {"a folder that is not there", folder + "/gone/new.jpg", false, false, SystemReason(ENOENT)},
        {"a full disk", folder + "/medium/full.jpg", false, false, SystemReason(EFBIG), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outputs start with wrong values, so a path that leaves one unwritten fails the
        // case.
        bool copied = !c.copied;
        QString reason = QStringLiteral("stale");
        bool placed = false;
        {
            // The limit of 1024 is below the 4096 bytes of the source, so the copy can't be
            // completed; the block lifts it before the checks and the next case.
            std::optional<test::CFullDisk> full;
            if (c.fullDisk) full.emplace(1024);
            placed = PlaceImportFile(source, c.target, &copied, &reason);
        }
        EXPECT_EQ(placed, c.placed);
        EXPECT_EQ(copied, c.copied);
        EXPECT_EQ(reason, c.reason);
        // Nothing half written stays under the name.
        if (!c.placed && !c.reason.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(c.target));
        }
    }
    EXPECT_EQ(test::ReadFile(folder + "/medium/new.jpg"), test::ReadFile(source));
    EXPECT_EQ(test::ReadFile(folder + "/medium/other.jpg"), "another picture");
}

}  // namespace
}  // namespace zv
