/*
 * Finds the HTML help page for a numeric topic and opens it. A fixed table maps topic numbers to
 * file names; HelpPageForTopic looks a number up, and ShowHelpTopic builds the path below the
 * program folder, checks that the file exists and passes it to the launcher. The table is not
 * compared with the disk, so a missing page shows up only when its topic is asked for.
 */
#include "HelpTopics.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "CServices.h"
#include "CStringTable.h"
#include "SharedStringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

// Topics may share a page: 69 and 73 both give win_export_step1.html, 74 and 75
// win_image_copy.html. The numbers have gaps, such as 9 and 11 to 14, and those topics end at the
// start page. Keep each key unique, as QHash holds one value per key and a repeated entry would
// replace the earlier one.
const QHash<int, QString>& TopicMap() {
    // Built on the first call and shared by later ones; the returned reference stays valid because
    // the map lives until the program ends.
    static const QHash<int, QString> map = {
        {1, "win_bild.html"},
        {2, "win_bild_over.html"},
        {3, "win_bild_over2.html"},
        {4, "win_bild_tech.html"},
        {5, "win_bild_digital.html"},
        {6, "win_objects.html"},
        {7, "win_stichwort.html"},
        {8, "win_query.html"},
        {10, "win_report_field.html"},
        {15, "win_query_loadstore.html"},
        {16, "import_text_bild.html"},
        {17, "import_text_stichwort.html"},
        {18, "import_zelvoria1.html"},
        {20, "win_object_work.html"},
        {21, "win_option_field.html"},
        {22, "print_vor.html"},
        {23, "win_report_over.html"},
        {24, "win_report_copy.html"},
        {25, "win_report_line2.html"},
        {26, "win_report_line.html"},
        {27, "win_report_new.html"},
        {28, "win_report_main.html"},
        {29, "win_statistik_all.html"},
        {30, "win_statistics_stichwort.html"},
        {31, "win_stichwort_work.html"},
        {32, "win_bild_such.html"},
        {33, "win_query_detail.html"},
        {34, "win_backup_store.html"},
        {35, "win_backup_setup.html"},
        {36, "win_backup_load.html"},
        {37, "win_medium_over.html"},
        {38, "win_medium_det.html"},
        {40, "win_digital.html"},
        {41, "win_medium_change.html"},
        {43, "support.html"},
        {44, "help_about.html"},
        {45, "import_bild_digital.html"},
        {46, "win_option_bildnr.html"},
        {47, "win_option_digital.html"},
        {48, "win_query_base.html"},
        {49, "win_bild_folder.html"},
        {50, "win_bild_folder_work.html"},
        {51, "win_content.html"},
        {52, "win_content_text.html"},
        {53, "win_export_cdrom.html"},
        {54, "win_option_exif.html"},
        {55, "win_alias_work.html"},
        {56, "win_bild_change.html"},
        {57, "win_bild_show.html"},
        {58, "win_file_rename.html"},
        {59, "win_import_step1.html"},
        {60, "win_import_step2.html"},
        {61, "win_import_step3.html"},
        {62, "win_import_step4.html"},
        {63, "win_import_step5.html"},
        {64, "win_import.html"},
        {65, "win_alias_stichwort.html"},
        {66, "win_stichwort_alias.html"},
        {67, "win_option_database.html"},
        {68, "win_export.html"},
        {69, "win_export_step1.html"},
        {70, "win_export_step2.html"},
        {71, "win_export_step3.html"},
        {72, "win_export_step4.html"},
        {73, "win_export_step1.html"},
        {74, "win_image_copy.html"},
        {75, "win_image_copy.html"},
        {76, "win_html_step1.html"},
        {77, "win_html_step2.html"},
        {78, "win_html_step3.html"},
        {79, "win_html_step4.html"},
        {80, "win_html_step5.html"},
        {81, "win_stichwort_hierarchie.html"},
        {82, "win_stichwort_hierarchie_select.html"},
        {83, "win_option_thumb.html"},
        {84, "win_thumb_create.html"},
        {85, "win_html_step1.html"},
        {86, "win_query_hierarchie.html"},
        {87, "win_stichwort_von_bild.html"},
        {88, "win_thumb.html"},
        {89, "win_medium_wizard.html"},
        {90, "win_thumb_wizard.html"},
        {91, "win_image_nofile.html"},
        {92, "win_export_lan_viewer.html"},
        {93, "win_web_step1.html"},
        {94, "win_web_step2.html"},
        {95, "win_web_step3.html"},
        {96, "win_web_step4.html"},
        {97, "win_web_step5.html"},
        {98, "win_import_step45.html"},
        {99, "win_navigator.html"},
        {100, "win_option_misc.html"},
        {101, "win_user_det.html"},
        {102, "win_user_over.html"},
        {103, "win_meta_reread.html"},
        {104, "win_web_step0.html"},
        {105, "win_copy_date.html"},
        {106, "win_content_merge.html"},
        {107, "win_bild_row.html"},
        {113, "win_keywordtree_item_type.html"},
        {114, "win_keyword_list.html"},
        {115, "win_keywordtree_remove.html"},
        {116, "win_merge_keyword.html"},
        {117, "win_statistics_keywordtree.html"},
        {118, "win_keywordtree_delete.html"},
        {119, "win_medium_tool.html"},
        {120, "win_import_alias.html"},
        {121, "win_export_alias.html"},
        {122, "win_user_import.html"},
        {123, "win_backup_restore.html"},
    };
    return map;
}

}  // namespace

QString HelpPageForTopic(int topic) {
    // value() gives an empty string for an unknown key and adds nothing to the map; ShowHelpTopic
    // relies on that to recognise a topic without a page.
    return TopicMap().value(topic);
}

bool ShowHelpTopic(const QString& programFolder, int topic) {
    // Tested before the lookup, since such a number has no entry and would otherwise open the
    // start page. Topic 9999 still gets index.html, while 10000 returns false without a message.
    if (topic >= 10000) return false;
    QString page = HelpPageForTopic(topic);
    // Topic 0, a gap in the table and a negative number all arrive here with an empty name.
    if (page.isEmpty()) page = QStringLiteral("index.html");
    // With the program folder "/opt/app", topic 6 gives "/opt/app/help/win_objects.html".
    const QString path = QDir(programFolder).filePath(QStringLiteral("help/") + page);
    // False for a missing path and for a folder alike. The start page goes through the same check,
    // because page already holds its name by now.
    if (!QFileInfo(path).isFile()) {
        ZvMessageBox(nullptr, LoadString(shared::Str::NoHelpPage).arg(path),
                     LoadString(shared::Str::Information), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The result is the launcher's own answer. A false from here comes without the notice above,
    // so callers cannot tell from false alone whether the user has seen a message.
    return CServices::Launcher().OpenDocument(path);
}

}  // namespace zv
