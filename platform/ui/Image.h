#pragma once
// A picture on the canvas, tinted by its colour.
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Picture.h"

namespace bt {

class Image : public Graphic {
public:
    std::string sprite;  // picture asset path; empty draws the colour alone

    // Loads at once; a missing picture is logged and leaves the image without one.
    void SetSprite(std::string path);
    const Picture* GetPicture() const { return picture.get(); }
    // Gives the RectLayout the picture's pixel size, its anchors meeting at anchorMin.
    // Without a picture it does nothing.
    void SetNativeSize();

protected:
    void OnCreated() override;

private:
    void LoadPicture();

    std::shared_ptr<const Picture> picture;
};

}  // namespace bt
