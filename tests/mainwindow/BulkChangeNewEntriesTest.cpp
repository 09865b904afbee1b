/*
 * Drives nine rows, each a check box, a "+" button and a combo box, on four bulk-change pages over
 * one archive. Each table entry builds a fresh page, checks its row, presses the button, fills in
 * the dialog that opens and then reads the combo box. The page makers capture the archive by
 * reference, so it has to outlive them, and one hub collects the messages of all nine rounds for
 * the totals at the end.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <functional>
#include <memory>

#include "BulkChangeFixture.h"
#include "CDiaBildChangeAllg.h"
#include "CDiaBildChangeAllg2.h"
#include "CDiaBildChangeDigital.h"
#include "CDiaBildChangeTech.h"
#include "DialogDriver.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// The "+" beside a value of the bulk-change pages: enabled with its row, it opens the dialog of a new
// object or medium and selects what was created.
TEST(BulkChangeNewEntriesTest, EachPlusButtonFollowsItsRowAndAddsWhatItCreates) {
    test::CScriptedServices services;
    test::CRecordingHub hub;
    const auto db = test::CreateBulkChangeArchive();
    const QString folder = test::MakeTempFolder(QStringLiteral("medium"));
    using Make = std::function<std::unique_ptr<CBulkChangePage>()>;
    struct Case {
        Make make;
        int check;
        int button;
        int combo;
        const char* dialog;
    };
    const Make general = [&] { return std::make_unique<CDiaBildChangeAllg>(*db, nullptr); };
    const Make general2 = [&] { return std::make_unique<CDiaBildChangeAllg2>(*db, nullptr); };
    const Make settings = [&] { return std::make_unique<CDiaBildChangeTech>(*db, nullptr); };
    const Make digital = [&] { return std::make_unique<CDiaBildChangeDigital>(*db, nullptr); };
    const Case cases[] = {
        {general, 1722, 1723, 1474, "CDiaObjectDet"},  {general, 1928, 1912, 1906, "CDiaObjectDet"},
        {general2, 1724, 1725, 1476, "CDiaObjectDet"}, {general2, 1727, 1728, 1099, "CDiaObjectDet"},
        {settings, 1737, 1757, 1472, "CDiaObjectDet"}, {settings, 1716, 1747, 1508, "CDiaObjectDet"},
        {digital, 1704, 1766, 1096, "CDiaObjectDet"},  {digital, 1702, 1762, 1575, "CDiaObjectDet"},
        {digital, 1586, 1760, 1574, "CDiaMedium"},
    };
    int created = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::unique_ptr<CBulkChangePage> page = c.make();
        ASSERT_TRUE(page->Create());
        EXPECT_FALSE(page->GetDlgItem(c.button)->isEnabled());
        page->Item<QCheckBox>(c.check)->setChecked(true);
        EXPECT_TRUE(page->GetDlgItem(c.button)->isEnabled());
        // The counter rises before it is used, so the rows create "Neu 1" to "Neu 9" and an entry
        // left by an earlier row cannot pass for the new one.
        const QString name = QStringLiteral("Neu %1").arg(++created);
        // The handler has to be in place before the click, because the click opens a modal dialog
        // and control comes back here after that dialog has closed.
        test::WhenModalNamed(QString::fromLatin1(c.dialog), [&](CDialogBase& d) {
            // Object name and medium name share the id of their first edit control.
            d.SetDlgItemText(QString::fromLatin1(c.dialog) == QLatin1String("CDiaMedium") ? 1424 : 1117,
                             name);
            if (QString::fromLatin1(c.dialog) == QLatin1String("CDiaMedium")) d.SetDlgItemText(1425, folder);
            test::Click(d, IDOK);
        });
        test::Click(*page, c.button);
        // A medium is listed with its folder behind the name, as in "Neu 9 (folder)", while an
        // object shows its bare name.
        const QString expected = QString::fromLatin1(c.dialog) == QLatin1String("CDiaMedium")
                                     ? name + QStringLiteral(" (%1)").arg(folder)
                                     : name;
        EXPECT_EQ(page->Item<QComboBox>(c.combo)->currentText().toStdString(), expected.toStdString());
    }
    // Eight rows create an object and one creates a medium, so the totals also show that no row
    // announces its new entry twice.
    EXPECT_EQ(hub.CountOf(UM_RELOAD_PICTURE_PAGES), 8);
    EXPECT_EQ(hub.posted.size(), 1u) << "the new medium's UM_RELOAD_MEDIA";
}

}  // namespace
}  // namespace zv
