#pragma once
// Position, rotation and scale of a scene object relative to its parent, with cached world
// matrices that are rebuilt only after something above them moved.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace bt {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return owner; }

    // Hierarchy. keepWorld true keeps the world position, rotation and scale; false keeps the
    // local ones. A parent inside this transform's own subtree is refused (logged).
    Transform* Parent() const { return parent; }
    bool SetParent(Transform* newParent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform& Child(int index) const { return *children[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& Children() const { return children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // "a/b/c" below this transform, inactive children included; nullptr when missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    Vector3 LocalPosition() const { return localPosition; }
    Quaternion LocalRotation() const { return localRotation; }
    Vector3 LocalScale() const { return localScale; }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalPosition(Vector3 value);
    void SetLocalRotation(Quaternion value);
    void SetLocalScale(Vector3 value);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const { return LocalToWorld().GetPosition(); }
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetPosition(Vector3 value);
    void SetRotation(Quaternion value);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    const Matrix4x4& LocalToWorld() const;
    // Grows whenever any transform moves, so a cache of world places can tell it is still current.
    static std::uint64_t MoveCount() { return moveCount; }
    // Grows when this transform or one above it moves after its world matrix was last read, so the
    // same number since a read means the same matrix.
    std::uint32_t Version() const { return version; }
    const Matrix4x4& WorldToLocal() const;
    Vector3 TransformPoint(Vector3 point) const { return LocalToWorld().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(Vector3 point) const { return WorldToLocal().MultiplyPoint3x4(point); }
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const { return LocalToWorld().MultiplyVector(vector); }

    void Translate(Vector3 delta) { SetPosition(Position() + delta); }
    void LookAt(Vector3 target, Vector3 up = Vector3::Up());

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void DetachFromParent();

    GameObject& owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();

    mutable Matrix4x4 localToWorld;
    mutable Matrix4x4 worldToLocal;
    mutable bool worldDirty = true;
    mutable bool inverseDirty = true;
    std::uint32_t version = 0;
    static inline std::uint64_t moveCount = 0;
};

}  // namespace bt
