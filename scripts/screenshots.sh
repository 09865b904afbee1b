#!/usr/bin/env bash
# Renders the documentation's screenshots offscreen from the tests that draw them and puts them into docs/.
# Needs a build (bash scripts/test.sh or cmake --build build); BUILD_DIR names another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# test program, test, picture written
shots=(
  "app_tests Startup.FirstStartLaysOutTheWindowsApartInTheArea Zelvoria400-first-start"
  "mainwindow_tests WindowFitTest.DefaultLayoutAt1600x1000PutsTheWindowsSideBySide Zelvoria400-layout"
  "mainwindow_tests FolderWindowTest.OpensTheStoredFolderWithItsPictures CFormFolder"
  "thumbs_tests LightTableTest.LoadedTilesShowTheirThumbnailsOrTheBlank CViewThumbs"
  "thumbs_tests LightTableTest.AListLongerThanTheCacheLoadsOnceAndReloadsWhatScrollsBack CViewThumbs-scrolled"
  "thumbs_tests ImageWindowTest.ALargePhotoIsShownWholeFromADecodeAtTheSizeShown CFormImage-27MP"
  "search_tests ShippedTemplatesTest.APrintedPageOfEachShowsTodaysDateAndItsPageNumber PrintedFooter"
  "export_tests CdromDialogTest.GroupsFollowTheirSwitchesAndTheCopySwitch CDiaFolderCdrom-first-start"
  "search_tests SearchDialogsTest.MouseClicksOnTypeAndValueAreTakenAtOnce CDiaSearchProfDetail-click"
  "viewer_tests ViewerFrame.ShowsTheExportAndItsFirstPicture ZvView"
  "viewer_tests ViewerSearchDialogs.ShowsTheOptionsAndKeepsThemOnOk ZvView-CDiaSearchBase"
  "viewer_tests ViewerSearchDialogs.KeywordPickerSelectsByPrefix ZvView-CDiaKeyword"
  "viewer_tests ViewerForms.PropertiesShowTheSelectedPicture ZvView-CDiaBildInfo"
  "viewer_tests ViewerForms.DisplayOptionsShowTheirHelpAndOnlyForALanExport ZvView-CDiaOptionImage"
  "viewer_tests ViewerForms.PriceFormTakesTheAddressFromTheProfile ZvView-CDiaPrice"
)
for shot in "${shots[@]}"; do
  read -r program test name <<<"$shot"
  if ! QT_QPA_PLATFORM=offscreen ZV_SCREENSHOT_DIR="$out" "$build/bin/$program" --gtest_filter="$test" \
      >"$out/run.log" 2>&1; then
    cat "$out/run.log" >&2
    exit 1
  fi
  if [[ ! -s "$out/$name.png" ]]; then
    echo "$program $test wrote no $name.png" >&2
    exit 1
  fi
  # Small files: palette PNGs where the tool is installed.
  if command -v pngquant >/dev/null; then
    pngquant --force --skip-if-larger --output "$out/$name.png" -- "$out/$name.png" || true
  fi
  cp "$out/$name.png" "docs/$name.png"
  echo "docs/$name.png"
done
