#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace lumvale {

// A designer-made screen template: a function that builds the screen's object under a parent, and
// the type of the screen component that object carries.
class ScreenTemplate {
public:
    using Build = std::function<engine::GameObject&(engine::Transform& parent)>;

    template <class TScreen> static std::shared_ptr<const ScreenTemplate> Of(std::string name, Build build)
    {
        return std::shared_ptr<const ScreenTemplate>(
            new ScreenTemplate(std::move(name), std::move(build), [] { throw static_cast<TScreen*>(nullptr); }));
    }

    const std::string& Name() const { return name_; }
    engine::GameObject& Instantiate(engine::Transform& parent) const { return build_(parent); }

    // Whether the template's screen is a T, or derived from T.
    template <class T> bool Carries() const
    {
        // A thrown pointer is caught by a handler for a pointer to any public base, which answers
        // "derived from" for a type known only here.
        try {
            throwScreen_();
        } catch (T*) {
            return true;
        } catch (...) { }
        return false;
    }

private:
    ScreenTemplate(std::string name, Build build, void (*throwScreen)())
        : name_(std::move(name))
        , build_(std::move(build))
        , throwScreen_(throwScreen)
    { }

    std::string name_;
    Build build_;
    void (*throwScreen_)();
};

} // namespace lumvale
