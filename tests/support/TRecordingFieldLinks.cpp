// Field links that record.
#include "TRecordingFieldLinks.h"

namespace zan {

namespace {

// Stands in for a parallel interpreter without running commands: a start and each step are noted
// in the links that made it, which must outlive it since only a reference is held.
class TRecordingScripter : public TLcfgFieldScripter {
public:
    explicit TRecordingScripter(TRecordingFieldLinks& links) : links_(links) {}
    bool IsIdle() const override { return idle_; }
    // The list itself is ignored; the scripter stays busy until Clear, however many steps it gets.
    void Start(const TLcfEventScriptList&, int32_t ownerEventId) override {
        idle_ = false;
        links_.parallelStarts.push_back(ownerEventId);
    }
    void Step() override { ++links_.parallelSteps; }
    void Clear() override { idle_ = true; }
    TCatalogBaseItem& Record() override { return record_; }

private:
    TRecordingFieldLinks& links_;
    bool idle_ = true;
    TLcfgIdleScripterRecord record_;
};

}  // namespace

std::unique_ptr<TLcfgFieldScripter> TRecordingFieldLinks::NewParallelScripter() {
    return std::make_unique<TRecordingScripter>(*this);
}

}  // namespace zan
