#pragma once

#include <string>
#include <vector>

#include "platform/input/PointerEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace TestSupport {

/// Writes "<tag>:<hook>" lines for every lifecycle hook and pointer event it receives.
class Recorder : public Platform::Component,
                 public Platform::IPointerDownHandler,
                 public Platform::IPointerUpHandler,
                 public Platform::IPointerExitHandler,
                 public Platform::IPointerClickHandler,
                 public Platform::IBeginDragHandler,
                 public Platform::IDragHandler,
                 public Platform::IEndDragHandler {
  public:
    // The log is held by reference and not owned. It must outlive the component, because Destroyed
    // still writes to it.
    Recorder(std::vector<std::string>& log, std::string tag) : _log(log), _tag(std::move(tag)) {}

    void OnPointerDown(const Platform::PointerEvent&) override { Add("down"); }
    void OnPointerUp(const Platform::PointerEvent&) override { Add("up"); }
    void OnPointerExit(const Platform::PointerEvent&) override { Add("exit"); }
    void OnPointerClick(const Platform::PointerEvent&) override { Add("click"); }
    void OnBeginDrag(const Platform::PointerEvent&) override { Add("begindrag"); }
    void OnDrag(const Platform::PointerEvent&) override { Add("drag"); }
    void OnEndDrag(const Platform::PointerEvent&) override { Add("enddrag"); }

    // Frames seen so far, kept out of the log so that expected sequences don't depend on how many
    // frames ran.
    int updates = 0;

  protected:
    void Created() override { Add("created"); }
    void Activated() override { Add("activated"); }
    void Started() override { Add("started"); }
    void Update(float) override { ++updates; }
    void Deactivated() override { Add("deactivated"); }
    void Destroyed() override { Add("destroyed"); }

  private:
    void Add(const char* what) { _log.push_back(_tag + ":" + what); }
    std::vector<std::string>& _log;
    std::string _tag;
};

/// Log lines matching a tag prefix, to assert on one object's sequence.
inline std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& tag) {
    std::vector<std::string> out;
    // The colon is part of the match, so tag "a" does not pick up "ab:down"; rfind from position 0
    // looks only at the start of the line.
    for (auto& l : log)
        if (l.rfind(tag + ":", 0) == 0) out.push_back(l);
    return out;
}

}  // namespace TestSupport
