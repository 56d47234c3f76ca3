#pragma once

#include <vector>

#include "platform/scene/Node.h"

namespace Velto::Generic {

/// Remembers the child order of a whole subtree so that it can be put back after things were
/// brought to the front or reordered for display.
class VSiblingOrderRecorder {
  public:
    /// Records the root and every node below it, depth first.
    explicit VSiblingOrderRecorder(Platform::Node& root);

    /// Every recorded child back at its recorded index. Children that were destroyed or moved to
    /// another parent since are left alone.
    void Reset();

  private:
    struct Record {
        Platform::NodeRef _parent;
        std::vector<Platform::NodeRef> _children;
    };
    void RecordTree(Platform::Node& node);

    std::vector<Record> _records;
};

}  // namespace Velto::Generic
