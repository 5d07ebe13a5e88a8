#include "platform/assets/FieldCodec.h"

namespace bt {

bool ReadFloats(const nlohmann::json& v, float* out, size_t minCount, size_t maxCount) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

}  // namespace bt
