/*
 * Looks up a panel by its key and the pixels beneath it, and copies the kept drawing when both
 * match. On a miss it stretches a kept panel of another width if a verdict allows that, and
 * otherwise lets the style draw and keeps the result. When a donor exists but no verdict does,
 * both pictures are made and compared, which settles the verdict for later widths. Draw is const,
 * so the two lists are mutable; each holds at most kMaxEntries.
 */
#include "CPanelImageCache.h"

#include <QPaintEngine>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "PanelStretch.h"

namespace zv {

namespace {
// Enough for the line edits of a few windows in their states.
constexpr size_t kMaxEntries = 48;
}  // namespace

// Compares row by row, since the two images may have different line lengths in memory. In a 32-bit
// image a place at left 10 and 100 wide compares 400 bytes from byte 40 of each row. The place
// must lie inside device and pixels must be whole bytes, which Draw checks; equal keys ensure the
// same size and format.
bool CPanelImageCache::SameBeneath(const QImage& beneath, const QImage& device, const QRect& place) {
    const auto bytes = static_cast<size_t>(place.width()) * static_cast<size_t>(device.depth() / 8);
    const auto offset = static_cast<size_t>(place.left()) * static_cast<size_t>(device.depth() / 8);
    for (int y = 0; y < place.height(); ++y) {
        if (std::memcmp(device.constScanLine(place.top() + y) + offset, beneath.constScanLine(y), bytes) != 0)
            return false;
    }
    return true;
}

const CPanelImageCache::Entry* CPanelImageCache::Donor(const Key& key, const QImage& device,
                                                       const QRect& place) const {
    // Newest first. The width is borrowed from the entry, so that the comparison ignores the width
    // alone. The result points into m_entries and holds only until that list changes.
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        if (!entry->stretchable) continue;
        Key sameWidth = key;
        sameWidth.size.setWidth(entry->key.size.width());
        if (entry->key == sameWidth && PanelStretch::IsStretchOf(entry->beneath, device, place))
            return &*entry;
    }
    return nullptr;
}

const CPanelImageCache::Verdict* CPanelImageCache::FindVerdict(const Key& key) const {
    Key anyWidth = key;
    // Verdicts are stored under width 0, so 120x22 and 300x22 share one. Null means not yet
    // tested, which differs from a verdict that says no.
    anyWidth.size.setWidth(0);
    const auto found = std::find_if(m_verdicts.begin(), m_verdicts.end(),
                                    [&](const Verdict& verdict) { return verdict.key == anyWidth; });
    return found == m_verdicts.end() ? nullptr : &*found;
}

void CPanelImageCache::Keep(Entry entry) const {
    entry.stretchable =
        PanelStretch::HasPlainMiddle(entry.beneath) && PanelStretch::HasPlainMiddle(entry.drawn);
    // The first entry is the one unused for longest, as Draw moves each hit to the end.
    if (m_entries.size() >= kMaxEntries) m_entries.erase(m_entries.begin());
    m_entries.push_back(std::move(entry));
}

void CPanelImageCache::Draw(int element, const QStyleOption& option, QPainter* painter,
                            const std::function<void(QPainter*)>& draw) const {
    const QPaintEngine* engine = painter->paintEngine();
    const QTransform& transform = painter->deviceTransform();
    const bool inImage = engine && engine->type() == QPaintEngine::Raster && engine->paintDevice() &&
                         engine->paintDevice()->devType() == QInternal::Image;
    // None of these settings is in the key, so a painter that differs in one cannot share images.
    // A shift of 10.5, for instance, would put edges between pixels.
    if (!inImage || transform.type() > QTransform::TxTranslate || painter->opacity() != 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter->backgroundMode() != Qt::TransparentMode || transform.dx() != std::round(transform.dx()) ||
        transform.dy() != std::round(transform.dy())) {
        draw(painter);
        return;
    }
    const auto* device = static_cast<const QImage*>(engine->paintDevice());
    // In the image's pixels: a rect at (5, 3) under a shift of (10, 20) lies at (15, 23).
    const QRect place =
        option.rect.translated(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    if (place.isEmpty() || !device->rect().contains(place) || device->depth() % 8 != 0 ||
        device->devicePixelRatio() != 1.0) {
        draw(painter);
        return;
    }
    // The position is left out, so the same panel elsewhere is a hit if the pixels beneath agree.
    Key key{element,
            static_cast<int>(device->format()),
            option.rect.size(),
            static_cast<int>(option.state),
            static_cast<int>(option.direction),
            option.palette.cacheKey(),
            static_cast<int>(option.palette.currentColorGroup()),
            0,
            0,
            0,
            painter->pen(),
            painter->brush(),
            painter->brushOrigin(),
            static_cast<int>(painter->renderHints())};
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option)) {
        key.lineWidth = frame->lineWidth;
        key.midLineWidth = frame->midLineWidth;
        key.features = static_cast<int>(frame->features);
    }
    auto found = m_entries.end();
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        if (entry->key == key && SameBeneath(entry->beneath, *device, place)) {
            found = entry;
            break;
        }
    }
    if (found == m_entries.end()) {
        // Drawn in place; kept when the whole panel was drawn, the pixels before and after.
        const QRegion clip = engine->systemClip();
        // A partly clipped drawing would be copied later with its gaps. Any clip set on the
        // painter counts as partial, even one that covers the panel.
        const bool whole =
            !painter->hasClipping() && (clip.isEmpty() || QRegion(place).subtracted(clip).isEmpty());
        if (!whole) {
            draw(painter);
            return;
        }
        // Must be copied before anything is drawn, as it records what the panel was drawn over.
        QImage beneath = device->copy(place);
        const Verdict* verdict = FindVerdict(key);
        // A verdict of no skips the search; without a verdict a donor is still sought, to be
        // tested.
        const Entry* donor = verdict && !verdict->stretches ? nullptr : Donor(key, *device, place);
        // Made before Keep, which may erase or move the entry that donor points to.
        QImage stretched = donor ? PanelStretch::Stretched(donor->drawn, place.width()) : QImage();
        if (verdict && donor) {
            painter->save();
            painter->setCompositionMode(QPainter::CompositionMode_Source);
            painter->drawImage(option.rect.topLeft(), stretched);
            painter->restore();
            Keep(Entry{key, std::move(beneath), std::move(stretched)});
            return;
        }
        draw(painter);
        QImage drawn = device->copy(place);
        // The first stretch is checked against the style's drawing; the verdict holds for every width.
        if (donor) {
            Key anyWidth = key;
            anyWidth.size.setWidth(0);
            if (m_verdicts.size() >= kMaxEntries) m_verdicts.erase(m_verdicts.begin());
            m_verdicts.push_back(Verdict{anyWidth, drawn == stretched});
        }
        Keep(Entry{key, std::move(beneath), std::move(drawn)});
        return;
    }
    if (found + 1 != m_entries.end()) {
        // Moves the hit to the end and keeps the order of the rest: A B C D with B found becomes A
        // C D B. The iterator then stands on C and has to be set anew.
        std::rotate(found, found + 1, m_entries.end());
        found = m_entries.end() - 1;
    }
    // Replaces the pixels, as the drawing over them did; the painter's clip keeps to the area to paint.
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(option.rect.topLeft(), found->drawn);
    painter->restore();
}

}  // namespace zv
