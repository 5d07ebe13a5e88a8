/*
 * Each pass loads the file again before its callback runs, so an edit starts from what is on disk.
 * Load sorts the outcome into missing, broken or done, and Change is the load, edit and save round
 * shared by adding, updating and deleting. A change is logged as a success only when the save
 * reports one.
 */
#include "framework/XML.h"

#include <filesystem>

#include "framework/Extend.h"
#include "platform/xml/XmlFile.h"

XML::Loaded XML::Load() {
    std::error_code ignored;
    // The error_code form keeps a failing file query from throwing; such a failure, like a
    // directory at this path, counts as Missing.
    if (!std::filesystem::is_regular_file(path, ignored)) return Loaded::Missing;
    auto loaded = bt::LoadXmlFile(path);
    if (!loaded) return Loaded::Broken;
    xml = std::move(*loaded);
    return Loaded::Done;
}

bool XML::Exist() {
    return Load() != Loaded::Missing;
}

void XML::Create(const std::function<void(bt::XmlDocument&)>& create) {
    if (Exist()) {
        Extend::Log(Extend::Colorful("XML: 文件已存在 => " + path, "cyan"));
        return;
    }
    xml.SetDeclaration({.version = "1.0", .encoding = "UTF-8", .standalone = ""});
    create(xml);
    if (bt::SaveXmlFile(xml, path)) Extend::Log(Extend::Colorful("XML: 创建" + path + "成功", "cyan"));
}

void XML::Add(const std::function<void(bt::XmlDocument&)>& add) {
    Change(add, "添加");
}

void XML::Read(const std::function<void(const bt::XmlDocument&)>& read) {
    if (Load() != Loaded::Done) return;
    read(xml);
    Extend::Log(Extend::Colorful("XML: 读取" + path + "成功", "cyan"));
}

void XML::UpdateXML(const std::function<void(bt::XmlDocument&)>& update) {
    Change(update, "更新");
}

void XML::DeleteXML(const std::function<void(bt::XmlDocument&)>& remove) {
    Change(remove, "删除");
}

void XML::Change(const std::function<void(bt::XmlDocument&)>& change, const char* verb) {
    if (Load() != Loaded::Done) return;
    change(xml);
    if (bt::SaveXmlFile(xml, path))
        Extend::Log(Extend::Colorful("XML: " + std::string(verb) + path + "成功", "cyan"));
}
