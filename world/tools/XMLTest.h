#pragma once
// Exercises the XML data file before its first frame: creates a file of sample records when there is
// none, then adds, reads, updates and deletes one, so the file ends as it began.
#include <string>

#include "platform/core/Component.h"

class XMLTest : public bt::Component {
public:
    // Under the data directory.
    std::string fileName = "XMLTest.xml";

    // Records the read pass found; -1 until a read succeeds.
    int readCount = -1;

    std::string Path() const;
    void Run();

protected:
    void OnFirstFrame() override { Run(); }
};
