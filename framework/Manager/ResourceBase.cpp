/*
 * Puts a loader into the start-up queue under its `order`.
 */
#include "framework/Manager/ResourceBase.h"

#include "framework/Manager/ResourceCollection.h"

namespace ZOLVEK::Manager {

void ResourceBase::OnCreated() {
    ResourceCollection::Instance()->Regist(this, order);
}

}  // namespace ZOLVEK::Manager
