#pragma once
// Keeps a dig area standing in its place: it makes one from its template's pool before its first
// frame, and once the area is dug out and gone, it makes the next as soon as the worker is outside
// its trigger volume and more than waitTime seconds have passed since the last one was made. The
// trigger collider must sit on the generator's own object: any child counts as the area.
#include "gameplay/dig/BreakObjectBase.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

class GenerateArea : public bt::Component {
public:
    // The template of the dig area: a BreakObjectBase on its root.
    bt::TemplateRef area;
    bt::Handle<BreakObjectBase> curArea;
    float waitTime = 0.0f;
    // Game-clock time of the last area made.
    float lastUpdateTime = 0.0f;
    // Whether the worker stands in the trigger volume.
    bool playerIn = false;

protected:
    // The first area, and the debug key that swaps it for a fresh one.
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEntered(bt::Collider& other) override;
    void OnTriggerExited(bt::Collider& other) override;

private:
    // A fresh area from the pool as the only child, in the middle, turned as its template is.
    void CreateArea();
    void ReGenerate();
    float Now() const;
};
