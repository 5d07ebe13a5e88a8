/*
 * Maps each piece type to its template at creation, then serves pieces and their room from that
 * map. AddTemplate learns a template's type and room from a short-lived copy and reports the
 * entries it leaves out. Later requests go through Find, which reports an unknown type and returns
 * null, so the caller gets a null piece or a room of 0. Pieces are both taken from and returned to
 * the shared object pool.
 */
#include "gameplay/pieces/StackObjectManager.h"

#include <string>

#include "framework/Extend.h"
#include "framework/Manager/ObjectPool.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Color.h"

namespace {

struct PieceOnTemplate {
    // Stays false when there is no world, no asset database, no copy or no piece component on the
    // copy.
    bool found = false;
    StackObjectType type = StackObjectType::Sand;
    int room = 1;
};

// The piece component as the template builds it, read from a copy made without running any hook.
PieceOnTemplate ReadPiece(const bt::Template& source) {
    PieceOnTemplate piece;
    bt::World* world = bt::World::Current();
    bt::AssetDatabase* assets = bt::AssetDatabase::Current();
    if (!world || !assets) return piece;
    world->SuspendHooks();
    bt::GameObject* copy = assets->Instantiate(source);
    // Resumed before the null check, so that a failed copy does not leave hooks suspended for the
    // whole world.
    world->ResumeHooks();
    if (!copy) return piece;
    if (const auto* component = copy->GetComponent<CollectableObjectBase>()) {
        piece = {true, component->stackObjectType, component->room};
    }
    // The type and room were copied out by value above, so nothing in the result refers to the
    // destroyed copy.
    world->DestroyImmediate(*copy);
    return piece;
}

void Report(std::string text) { Extend::Error(Extend::Colorful(text, bt::Color::Red())); }

}  // namespace

void StackObjectManager::OnCreated() {
    MonoSingleton::OnCreated();
    for (size_t i = 0; i < collectableObjectBases.size(); ++i) AddTemplate(i);
}

void StackObjectManager::AddTemplate(size_t position) {
    const bt::TemplateRef& entry = collectableObjectBases[position];
    std::string where = "StackObjectManager on \"";
    where.append(GetGameObject().Path()).append("\": collectableObjectBases[").append(std::to_string(position));
    where.append("] (\"").append(entry.path).append("\") ");
    if (!entry.asset) {
        Report(where.append("is no template that loads; it is left out"));
        return;
    }
    const PieceOnTemplate piece = ReadPiece(*entry.asset);
    if (!piece.found) {
        Report(where.append("has no CollectableObjectBase on its root; it is left out"));
        return;
    }
    // An existing entry is left untouched, so the earlier template in the list wins. In that case
    // slot points at the earlier entry, whose path goes into the report.
    const auto [slot, added] = collectableObjectMap.try_emplace(piece.type, CollectableTemplate{entry.asset, piece.room});
    if (!added) {
        where.append("is a second template of StackObjectType ").append(StackObjectTypeName(piece.type));
        Report(where.append(" after \"").append(slot->second.source->assetPath).append("\"; it is left out"));
    }
}

const CollectableTemplate* StackObjectManager::Find(StackObjectType type, std::string_view request) const {
    const auto found = collectableObjectMap.find(type);
    // The address stays valid while the entry exists, because a std::map does not move its
    // elements when others are added.
    if (found != collectableObjectMap.end()) return &found->second;
    std::string text = "StackObjectManager.";
    Report(text.append(request).append(": no template of StackObjectType ").append(StackObjectTypeName(type)));
    return nullptr;
}

CollectableObjectBase* StackObjectManager::GetCollectableObject(StackObjectType type) {
    const CollectableTemplate* piece = Find(type, "GetCollectableObject");
    return piece ? ZOLVEK::Manager::ObjectPool::Instance()->Instantiate<CollectableObjectBase>(piece->source) : nullptr;
}

CollectableObjectBase* StackObjectManager::GetCollectableObject(StackObjectType type, bt::Vector3 position,
                                                                bt::Quaternion rotation) {
    CollectableObjectBase* piece = GetCollectableObject(type);
    // The piece is already awake here: a PhysicsObject has had its kick and started ageing before
    // it is moved into place.
    if (piece) {
        piece->GetTransform().SetPosition(position);
        piece->GetTransform().SetRotation(rotation);
    }
    return piece;
}

void StackObjectManager::RecycleCollectableObject(CollectableObjectBase* piece) {
    ZOLVEK::Manager::ObjectPool::Instance()->Destory<CollectableObjectBase>(piece);
}

int StackObjectManager::GetCollectableObjectCostRoom(StackObjectType type) {
    const CollectableTemplate* piece = Find(type, "GetCollectableObjectCostRoom");
    return piece ? piece->room : 0;
}
