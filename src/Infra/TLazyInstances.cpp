#include "Infra/TLazyInstances.h"

#include "Domain/Model/PlatformExceptions.h"

TLazyInstances::~TLazyInstances() {
    Release();
}

void TLazyInstances::Release() {
    // One at a time from the back: a destructor that asks for an instance
    // again adds its release at the end, and it is run in turn.
    while (!FReleases.empty()) {
        const std::function<void()> release = std::move(FReleases.back());
        FReleases.pop_back();
        release();
    }
}

void TLazyInstances::Begin(const QString &contract) {
    WUMO_ASSERT(
        !FEmConstrucao.contains(contract),
        QStringLiteral("Dependência circular ao criar %1: %2.")
            .arg(contract, (FEmConstrucao + QStringList{contract}).join(QStringLiteral(" -> "))));
    FEmConstrucao << contract;
}

void TLazyInstances::End(const QString &contract) {
    FEmConstrucao.removeOne(contract);
}
