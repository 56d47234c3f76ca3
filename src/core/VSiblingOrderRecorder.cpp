/*
 * Takes a snapshot of the child order of a node tree on construction and reapplies it on each
 * Reset, through node references that are checked before use.
 */
#include "core/VSiblingOrderRecorder.h"

namespace Velto::Generic {

VSiblingOrderRecorder::VSiblingOrderRecorder(Platform::Node& root) {
    RecordTree(root);
}

void VSiblingOrderRecorder::RecordTree(Platform::Node& node) {
    Record record{node.Ref(), {}};
    record._children.reserve(node.ChildCount());
    for (const auto& child : node.Children()) record._children.push_back(child->Ref());
    _records.push_back(std::move(record));
    for (const auto& child : node.Children()) RecordTree(*child);
}

void VSiblingOrderRecorder::Reset() {
    for (const Record& record : _records) {
        const Platform::Node* parent = record._parent.Get();
        if (!parent) continue;
        // Ascending order keeps the places already set: with A B C recorded and C A B now, putting
        // A at 0 gives A C B, then B at 1 gives A B C.
        for (std::size_t i = 0; i < record._children.size(); ++i) {
            Platform::Node* child = record._children[i].Get();
            if (child && child->Parent() == parent) child->SetSiblingIndex(static_cast<int>(i));
        }
    }
}

}  // namespace Velto::Generic
