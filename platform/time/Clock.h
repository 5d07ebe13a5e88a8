#pragma once
// Game clock: frame time scaled by the time scale, a smoothed frame time, and the fixed 0.02 s
// physics step taken from an accumulator of scaled time.
namespace bt {

class Clock {
public:
    static constexpr float FixedStep = 0.02f;
    // A long stall (debugger, tab in the background) must not turn into hundreds of catch-up steps.
    static constexpr int MaxStepsPerFrame = 8;

    // Starts a frame that took realSeconds of wall time (a fixed value in headless runs).
    void BeginFrame(float realSeconds);
    // True while another physics step is due in this frame; each true consumes one step.
    bool NextPhysicsStep();
    // Physics hooks and simulation see the fixed step as the frame time.
    void EndPhysicsSteps() { inPhysicsStep = false; }

    float Time() const { return static_cast<float>(inPhysicsStep ? fixedTime : time); }
    double PreciseTime() const { return time; }
    float DeltaTime() const { return inPhysicsStep ? FixedStep : deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    float SmoothDeltaTime() const { return smoothDeltaTime; }
    float UnscaledTime() const { return static_cast<float>(unscaledTime); }
    float FixedTime() const { return static_cast<float>(fixedTime); }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float value) { timeScale = value < 0.0f ? 0.0f : value; }
    int FrameCount() const { return frameCount; }
    int PhysicsStepsThisFrame() const { return stepsThisFrame; }
    // Frames per second the game asks for; the window backend paces itself by it.
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int value) { targetFrameRate = value; }

private:
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double accumulator = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    float timeScale = 1.0f;
    int frameCount = 0;
    int stepsThisFrame = 0;
    int targetFrameRate = -1;
    bool inPhysicsStep = false;
};

}  // namespace bt
