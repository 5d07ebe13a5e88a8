#pragma once
// Where a frame's input comes from: a device, or a script in headless runs.
namespace bt {

class Input;

class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Called once per frame, right after Input::BeginFrame(), with the 1-based number of the frame
    // that is starting.
    virtual void Poll(int frame, Input& input) = 0;
};

}  // namespace bt
