#pragma once
// One building of a group: flat until raised, then it grows back to its placed scale and sends
// out minCount to maxCount - 1 walkers from bornTrans. Without bornTrans it rises but sends no one,
// reported once.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

class Building : public bt::Component {
public:
    bt::Vector3 originScale = bt::Vector3::One();
    int minCount = 1;
    int maxCount = 4;
    bt::Handle<bt::GameObject> bornTrans;

    void Active(bool active);
    void CreateAI();
    // Raised last rather than flattened.
    bool Raised() const { return raised; }

protected:
    void OnCreated() override;

private:
    bool raised = false;
    bool reported = false;
};
