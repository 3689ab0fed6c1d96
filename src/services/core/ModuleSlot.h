#pragma once

#include <functional>
#include <memory>

namespace orvani {

// One entry of the facade's module table: the module, or the factory that makes it on first read.
template <class I> class ModuleSlot {
public:
    using Factory = std::function<std::shared_ptr<I>()>;

    explicit ModuleSlot(Factory factory = {})
        : factory_(std::move(factory))
    { }

    // The module, made on first read when a factory is known; null when the slot stays empty.
    I* Get()
    {
        if (!module_ && factory_)
            module_ = factory_();
        return module_.get();
    }
    bool Filled() const { return module_ != nullptr; }
    void Set(std::shared_ptr<I> module) { module_ = std::move(module); }
    void SetFactory(Factory factory) { factory_ = std::move(factory); }
    void Clear() { module_.reset(); }

private:
    std::shared_ptr<I> module_;
    Factory factory_;
};

} // namespace orvani
