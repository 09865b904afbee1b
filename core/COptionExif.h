/*
 * Holds one int per metadata value in a single array indexed by Flag. Load and Save walk the whole
 * array, Get and Set reach an element by its flag, and the named accessors are shorthands for the
 * same elements. A change made one way is therefore seen by the others. A new object answers 0 for
 * each flag until Load or a setter has run.
 */
#pragma once
#include <array>

#include "CSettingsStore.h"

namespace zv {

// Which metadata values of an image file the import takes over. Section "Options". The constructor
// leaves every flag off; Load reads each with default 1.
class COptionExif {
  public:
    // The values are array indexes, both into m_flags and into the key table of the
    // implementation, so order matters here. Inserting or moving a flag means doing the same in
    // the key table; the stored settings are found by key text, not by number, and survive a
    // renumbering.
    enum Flag : int {
        kExifDatum,
        kAufnahmezeit,
        kExifKamera,
        kExifBw,
        kExifVz,
        kExifBlende,
        kExifISO,
        // From here to kGpsAltitude the flags belong to neither group query: with only these on,
        // IsAnyExifOn and IsAnyXmpOn both return false.
        kExposureBias,
        kExposureProgram,
        kGpsLatitude,
        kGpsLongitude,
        kGpsAltitude,
        // First of the range that IsAnyXmpOn scans; a flag placed between this one and kXmpState
        // is included without further change.
        kXmpTitle,
        kXmpDescription,
        kXmpKeywords,
        kXmpCreator,
        kXmpRights,
        kXmpRightsUrl,
        kXmpOrt,
        kXmpCountry,
        kXmpState,
        // Not a flag but the number of flags, 21 at present. It sizes the array and the key table
        // and ends the loops, so it must stay last.
        kFlagCount
    };

    COptionExif() = default;
    virtual ~COptionExif() = default;

    void Load(const CSettingsStore& store);
    void Save(CSettingsStore& store) const;

    // The key of a flag in the profile.
    static const char* Key(Flag flag);
    // The index is not checked; passing kFlagCount would read past the end of the array.
    int Get(Flag flag) const { return m_flags[flag]; }
    void Set(Flag flag, int value) { m_flags[flag] = value; }

    // Any of the date, time, camera, focal length, exposure time, aperture and ISO flags.
    bool IsAnyExifOn() const;
    // Any of the nine XMP flags.
    bool IsAnyXmpOn() const;

    int GetExifDatum() const { return m_flags[kExifDatum]; }
    void SetExifDatum(int value) { m_flags[kExifDatum] = value; }
    int GetAufnahmezeit() const { return m_flags[kAufnahmezeit]; }
    void SetAufnahmezeit(int value) { m_flags[kAufnahmezeit] = value; }
    int GetExifKamera() const { return m_flags[kExifKamera]; }
    void SetExifKamera(int value) { m_flags[kExifKamera] = value; }
    int GetExifBw() const { return m_flags[kExifBw]; }
    void SetExifBw(int value) { m_flags[kExifBw] = value; }
    int GetExifVz() const { return m_flags[kExifVz]; }
    void SetExifVz(int value) { m_flags[kExifVz] = value; }
    int GetExifBlende() const { return m_flags[kExifBlende]; }
    void SetExifBlende(int value) { m_flags[kExifBlende] = value; }
    int GetExifISO() const { return m_flags[kExifISO]; }
    void SetExifISO(int value) { m_flags[kExifISO] = value; }
    int GetExposureBias() const { return m_flags[kExposureBias]; }
    void SetExposureBias(int value) { m_flags[kExposureBias] = value; }
    int GetExposureProgram() const { return m_flags[kExposureProgram]; }
    void SetExposureProgram(int value) { m_flags[kExposureProgram] = value; }
    int GetGpsLatitude() const { return m_flags[kGpsLatitude]; }
    void SetGpsLatitude(int value) { m_flags[kGpsLatitude] = value; }
    int GetGpsLongitude() const { return m_flags[kGpsLongitude]; }
    void SetGpsLongitude(int value) { m_flags[kGpsLongitude] = value; }
    int GetGpsAltitude() const { return m_flags[kGpsAltitude]; }
    void SetGpsAltitude(int value) { m_flags[kGpsAltitude] = value; }
    int GetXmpTitle() const { return m_flags[kXmpTitle]; }
    void SetXmpTitle(int value) { m_flags[kXmpTitle] = value; }
    int GetXmpDescription() const { return m_flags[kXmpDescription]; }
    void SetXmpDescription(int value) { m_flags[kXmpDescription] = value; }
    int GetXmpKeywords() const { return m_flags[kXmpKeywords]; }
    void SetXmpKeywords(int value) { m_flags[kXmpKeywords] = value; }
    int GetXmpCreator() const { return m_flags[kXmpCreator]; }
    void SetXmpCreator(int value) { m_flags[kXmpCreator] = value; }
    int GetXmpRights() const { return m_flags[kXmpRights]; }
    void SetXmpRights(int value) { m_flags[kXmpRights] = value; }
    int GetXmpRightsUrl() const { return m_flags[kXmpRightsUrl]; }
    void SetXmpRightsUrl(int value) { m_flags[kXmpRightsUrl] = value; }
    int GetXmpOrt() const { return m_flags[kXmpOrt]; }
    void SetXmpOrt(int value) { m_flags[kXmpOrt] = value; }
    int GetXmpCountry() const { return m_flags[kXmpCountry]; }
    void SetXmpCountry(int value) { m_flags[kXmpCountry] = value; }
    int GetXmpState() const { return m_flags[kXmpState]; }
    void SetXmpState(int value) { m_flags[kXmpState] = value; }

  private:
    // The empty braces set all elements to 0; without them a default-constructed object would hold
    // indeterminate values.
    std::array<int, kFlagCount> m_flags{};
};

}  // namespace zv
