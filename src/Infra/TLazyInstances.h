#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

// The single instances of a composition root. Each is made by its maker the
// first time it is asked for and kept in the caller's slot until Release,
// which lets them go in the reverse order of their making: an instance goes
// before those it was made from. Asking for an instance while its own maker
// runs (a maker that needs, directly or not, what it makes) is refused with
// EAssertionFailed instead of recursing or making a second one.
class TLazyInstances {
public:
    TLazyInstances() = default;
    // Releases what is still kept.
    ~TLazyInstances();
    TLazyInstances(const TLazyInstances &) = delete;
    TLazyInstances &operator=(const TLazyInstances &) = delete;

    // The instance in slot, made by maker when slot is empty; contract names
    // it in the refusal. A maker that fails leaves the slot empty. The slot
    // must outlive this object, which empties it on release.
    template <typename T, typename TMaker>
    const std::shared_ptr<T> &Get(std::shared_ptr<T> &slot, const QString &contract,
                                  TMaker &&maker) {
        if (slot)
            return slot;
        Begin(contract);
        std::shared_ptr<T> instance;
        try {
            instance = std::forward<TMaker>(maker)();
        } catch (...) {
            End(contract);
            throw;
        }
        End(contract);
        slot = std::move(instance);
        FReleases.emplace_back([&slot] { slot.reset(); });
        return slot;
    }

    // Empties every slot, the last made first.
    void Release();

private:
    void Begin(const QString &contract);
    void End(const QString &contract);

    QStringList FEmConstrucao;
    std::vector<std::function<void()>> FReleases;
};
