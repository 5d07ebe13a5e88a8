/*
 * Keeps the plugged-in provider in a function-local static, built on first use, and asks it again
 * for the interface on every call.
 */
#include "framework/Manager/IUserInterface.h"

#include <utility>

namespace ZOLVEK::Manager {

namespace {

std::function<IUserInterface*()>& Provider() {
    static std::function<IUserInterface*()> provider;
    return provider;
}

}  // namespace

void SetUserInterface(std::function<IUserInterface*()> provider) {
    Provider() = std::move(provider);
}

IUserInterface* UserInterface() {
    const auto& provider = Provider();
    return provider ? provider() : nullptr;
}

}  // namespace ZOLVEK::Manager
