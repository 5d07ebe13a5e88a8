/*
 * Builds XML trees by hand and checks how edits change them, with no parser or writer involved. An
 * element keeps its attributes in one ordered list and its text, comments and child elements
 * together in another, so the tests check both the lookup calls and the raw order and size of the
 * lists. A document has its own node list, with the root element among its top-level comments.
 */
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bt {
namespace {

std::vector<std::string> AttributeNames(const XmlElement& element) {
    std::vector<std::string> names;
    for (const XmlAttribute& a : element.Attributes()) names.push_back(a.name);
    return names;
}

TEST(XmlElementTest, SettingAnAttributeAgainChangesItInPlace) {
    XmlElement student("student");
    student.SetAttribute("id", "1");
    student.SetAttribute("name", "Ann");
    student.SetAttribute("age", "9");
    student.SetAttribute("name", "Bea");

    EXPECT_EQ(AttributeNames(student), (std::vector<std::string>{"id", "name", "age"}));
    EXPECT_EQ(student.Attribute("name"), "Bea");

    EXPECT_TRUE(student.RemoveAttribute("name"));
    EXPECT_FALSE(student.RemoveAttribute("name"));
    EXPECT_EQ(AttributeNames(student), (std::vector<std::string>{"id", "age"}));
    EXPECT_FALSE(student.HasAttribute("name"));
    EXPECT_EQ(student.Attribute("name"), "");
}

TEST(XmlElementTest, RemovingChildrenWhileWalkingThemLeavesTheOthersIntact) {
    XmlElement school("school");
    for (const char* id : {"1", "2", "3"}) school.AddChild("student").SetAttribute("id", id);
    XmlElement& teacher = school.AddChild("teacher");
    school.AddComment("staff above");

    // The walk goes on after a removal, so the sequence from Children must not depend on the
    // element's node list staying unchanged.
    for (XmlElement* student : school.Children("student"))
        if (student->Attribute("id") == "2") {
            EXPECT_TRUE(school.RemoveChild(*student));
        }

    std::vector<std::string> left;
    for (const XmlElement* child : school.Children())
        left.push_back(child->Name() + std::string(child->Attribute("id")));
    EXPECT_EQ(left, (std::vector<std::string>{"student1", "student3", "teacher"}));
    // The reference taken before the removal still names the same element, so removing a sibling
    // must not move it in memory.
    EXPECT_EQ(school.FirstChild("teacher"), &teacher);
    EXPECT_EQ(school.FirstChild("student")->Attribute("id"), "1");
    EXPECT_EQ(school.FirstChild("janitor"), nullptr);

    // It shares the name of real children but was never added, so removal has to match the object
    // itself and not its name.
    XmlElement stranger("student");
    EXPECT_FALSE(school.RemoveChild(stranger));
    EXPECT_EQ(school.RemoveChildren("student"), 2);
    EXPECT_EQ(school.Nodes().size(), 2u);  // the teacher and the comment
}

TEST(XmlElementTest, SetTextReplacesOwnTextOnlyAndPutsItFirst) {
    XmlElement note("note");
    note.AddText("old ");
    note.AddChild("b").SetText("bold");
    note.AddText("tail");
    EXPECT_EQ(note.Text(), "old tail");

    note.SetText("new");
    // The two text nodes around b become one at the front: "old ", b, "tail" turns into "new", b.
    ASSERT_EQ(note.Nodes().size(), 2u);
    EXPECT_EQ(std::get<XmlText>(note.Nodes()[0]).value, "new");
    EXPECT_EQ(note.FirstChild("b")->Text(), "bold");

    note.SetText("");
    EXPECT_EQ(note.Nodes().size(), 1u);
    EXPECT_EQ(note.Text(), "");
}

TEST(XmlDocumentTest, SetRootReplacesTheRootBetweenItsComments) {
    XmlDocument document;
    EXPECT_EQ(document.Root(), nullptr);
    document.AddComment("before");
    document.SetRoot("old").AddChild("child");
    document.AddComment("after");

    XmlElement& root = document.SetRoot("new");
    EXPECT_EQ(document.Root(), &root);
    EXPECT_TRUE(root.Nodes().empty());
    ASSERT_EQ(document.Nodes().size(), 3u);
    EXPECT_EQ(std::get<XmlComment>(document.Nodes()[0]).value, "before");
    EXPECT_EQ(std::get<XmlComment>(document.Nodes()[2]).value, "after");
}

}  // namespace
}  // namespace bt
