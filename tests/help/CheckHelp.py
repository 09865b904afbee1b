#!/usr/bin/env python3
"""Checks the installed help folders of both programs.

CheckHelp.py <source root> <bin folder> topics|tidy|browser

topics:  every page the two topic maps name exists in its program's help folder; every link and image of
         every page stays inside that folder and names a file that is there; every page has a title.
tidy:    every page is clean for HTML Tidy (no warning, no error).
browser: one headless Chromium run loads every page of both folders and reports, from the browser's own
         view, each page's title, every image that failed to load and every link that does not open.
Exit code 77 (skipped) when tidy or chromium-headless-shell is not installed.
"""
import html.parser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

SKIPPED = 77


def archive_pages(source):
    text = open(os.path.join(source, "core/ui/HelpTopics.cpp"), encoding="utf-8").read()
    pages = set(re.findall(r'\{\d+,\s*"([^"]+)"\}', text))
    # Topic 0 and every unknown topic open the contents page.
    pages.add("index.html")
    return pages


def viewer_pages(source):
    text = open(os.path.join(source, "viewer/FrameCommands.cpp"), encoding="utf-8").read()
    body = text[text.index("QString HelpPageOfTopic"):text.index("int NavigationTarget")]
    return set(re.findall(r'QStringLiteral\("([^"]+\.html)"\)', body))


class PageParser(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.references = []
        self.title = ""
        self._in_title = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "title":
            self._in_title = True
        for name in ("href", "src"):
            if attrs.get(name) is not None:
                self.references.append((tag, attrs[name]))

    def handle_endtag(self, tag):
        if tag == "title":
            self._in_title = False

    def handle_data(self, data):
        if self._in_title:
            self.title += data


def reference_fault(folder, reference):
    """Why a link or image leaves the folder or names no file there, or None."""
    parts = urllib.parse.urlsplit(reference)
    if parts.scheme == "mailto":
        return None
    if parts.scheme or parts.netloc:
        return "points outside the help folder"
    if not parts.path:
        return None  # an anchor on the same page
    path = urllib.parse.unquote(parts.path)
    if path.startswith("/") or ".." in path.split("/") or "\\" in path:
        return "leaves the help folder"
    if not os.path.isfile(os.path.join(folder, path)):
        return "names a file that is not there"
    return None


def folders(bin_dir):
    bin_dir = os.path.abspath(bin_dir)
    return [os.path.join(bin_dir, "help"), os.path.join(bin_dir, "ZvView", "help")]


def html_files(folder):
    return sorted(f for f in os.listdir(folder) if f.endswith(".html"))


def check_topics(source, bin_dir):
    faults = []
    for folder, pages in zip(folders(bin_dir), (archive_pages(source), viewer_pages(source))):
        if len(pages) < 5:
            faults.append(f"{folder}: the topic map was not read ({len(pages)} pages)")
        for page in sorted(pages):
            if not os.path.isfile(os.path.join(folder, page)):
                faults.append(f"{folder}: topic page {page} is missing")
        if not os.path.isdir(folder):
            continue
        for name in html_files(folder):
            parser = PageParser()
            parser.feed(open(os.path.join(folder, name), encoding="utf-8").read())
            if not parser.title.strip():
                faults.append(f"{folder}/{name}: no title")
            for tag, reference in parser.references:
                why = reference_fault(folder, reference)
                if why:
                    faults.append(f"{folder}/{name}: <{tag}> {reference} {why}")
    return faults


def check_tidy(bin_dir):
    if not shutil.which("tidy"):
        print("tidy is not installed")
        sys.exit(SKIPPED)
    faults = []
    for folder in folders(bin_dir):
        for name in html_files(folder):
            run = subprocess.run(["tidy", "-q", "-e", os.path.join(folder, name)], capture_output=True, text=True)
            if run.returncode != 0 or run.stderr.strip():
                faults.append(f"{folder}/{name}:\n{run.stderr.strip()}")
    return faults


HARNESS = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>help check</title></head><body>
{frames}
<pre id="report"></pre>
<script>
window.addEventListener('load', () => {{
  const lines = [];
  for (const frame of document.querySelectorAll('iframe')) {{
    const page = frame.getAttribute('src');
    let doc = null;
    try {{ doc = frame.contentDocument; }} catch (e) {{}}
    if (!doc || !doc.title) {{ lines.push('FAULT ' + page + ' did not load or has no title'); continue; }}
    lines.push('PAGE ' + page + ' ' + doc.title);
    for (const image of doc.images)
      if (!image.complete || image.naturalWidth === 0) lines.push('FAULT ' + page + ' image ' + image.src);
    for (const link of doc.querySelectorAll('a[href]')) {{
      const target = link.href.split('#')[0];
      if (link.protocol === 'mailto:' || target === '') continue;
      let ok = false;
      try {{
        const request = new XMLHttpRequest();
        request.open('GET', target, false);
        request.send();
        ok = request.responseText.length > 0;
      }} catch (e) {{}}
      if (!ok) lines.push('FAULT ' + page + ' link ' + link.href);
    }}
  }}
  document.getElementById('report').textContent = lines.join('\\n');
}});
</script></body></html>
"""


def check_browser(bin_dir):
    browser = shutil.which("chromium-headless-shell")
    if not browser:
        print("chromium-headless-shell is not installed (scripts/install-deps.sh)")
        sys.exit(SKIPPED)
    pages = [os.path.join(folder, name) for folder in folders(bin_dir) for name in html_files(folder)]
    frames = "\n".join(f'<iframe src="{"file://" + urllib.parse.quote(p)}"></iframe>' for p in pages)
    with tempfile.TemporaryDirectory() as work:
        harness = os.path.join(work, "harness.html")
        open(harness, "w", encoding="utf-8").write(HARNESS.format(frames=frames))
        run = subprocess.run(
            [browser, "--headless", "--no-sandbox", "--disable-gpu", "--allow-file-access-from-files",
             "--user-data-dir=" + os.path.join(work, "profile"), "--virtual-time-budget=20000", "--dump-dom",
             "file://" + harness],
            capture_output=True, text=True, timeout=300)
    report = re.search(r'<pre id="report">(.*?)</pre>', run.stdout, re.S)
    if not report:
        return ["the browser gave no report:\n" + run.stdout[-2000:] + run.stderr[-2000:]]
    lines = html.unescape(report.group(1)).splitlines()
    faults = [line for line in lines if line.startswith("FAULT")]
    loaded = sum(line.startswith("PAGE") for line in lines)
    if loaded + len([f for f in faults if "did not load" in f]) != len(pages):
        faults.append(f"the browser reported {loaded} of {len(pages)} pages")
    print(f"{loaded} pages loaded in the browser")
    return faults


def main():
    source, bin_dir, mode = sys.argv[1], sys.argv[2], sys.argv[3]
    if mode == "topics":
        faults = check_topics(source, bin_dir)
    elif mode == "tidy":
        faults = check_tidy(bin_dir)
    else:
        faults = check_browser(bin_dir)
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
