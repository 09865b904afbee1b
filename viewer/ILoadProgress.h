#pragma once
#include <QString>

namespace zv::viewer {

// What loading, searching and list filling tell their progress window.
class ILoadProgress {
  public:
    virtual ~ILoadProgress() = default;
    virtual void SetCaption(const QString& caption) = 0;
    // Range 0 to n; n becomes the maximum.
    virtual void SetRange(int n) = 0;
    // Moves the bar and starts the step count at 0.
    virtual void SetPos(int pos) = 0;
    // One step further; the bar stays once the count reaches the maximum.
    virtual void Step() = 0;

  protected:
    ILoadProgress() = default;
    ILoadProgress(const ILoadProgress&) = default;
    ILoadProgress& operator=(const ILoadProgress&) = default;
};

}  // namespace zv::viewer
