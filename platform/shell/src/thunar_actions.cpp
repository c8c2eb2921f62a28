#include <QDomDocument>
#include <QString>

#include "integration_files.h"
#include "plat/shell/desktop_escaping.h"

namespace plat::shell {

namespace fs = std::filesystem;

namespace {

// Thunar's custom action: its command is split like a shell's after Thunar has put in the
// names for %F (quoting each itself); <range> needs both bounds, and the file kinds
// include folders.
QDomElement text_element(QDomDocument& document, const QString& name, const QString& text) {
  QDomElement element = document.createElement(name);
  if (!text.isNull()) element.appendChild(document.createTextNode(text));
  return element;
}

QDomElement thunar_action(QDomDocument& document, const IntegrationPlaces& places) {
  QDomElement action = document.createElement(QStringLiteral("action"));
  const auto add = [&](const char* name, const QString& text) {
    action.appendChild(text_element(document, QString::fromLatin1(name), text));
  };
  add("icon", QString());
  add("name", QString::fromLatin1(menu_action_label));
  add("submenu", QString());
  add("unique-id", QString::fromLatin1(menu_action_id));
  add("command", QString::fromStdString(field_code_command(places.host, " menu -- %F")));
  add("description", QStringLiteral("The file tools context menu for the selection"));
  add("range", QStringLiteral("1-1000000"));
  add("patterns", QStringLiteral("*"));
  for (const char* kind :
       {"directories", "audio-files", "image-files", "other-files", "text-files", "video-files"})
    add(kind, QString());
  return action;
}

bool is_ours(const QDomElement& action) {
  return action.firstChildElement(QStringLiteral("unique-id")).text() ==
         QString::fromLatin1(menu_action_id);
}

}  // namespace

fs::path thunar_actions_file(const IntegrationPlaces& places) {
  return places.config_home / "Thunar" / "uca.xml";
}

std::optional<std::string> merged_thunar_actions(const std::optional<std::string>& existing,
                                                 const IntegrationPlaces* places) {
  QDomDocument document;
  // A new file starts from parsed text too, so that it comes out as the next run reads it.
  const std::string text =
      existing ? *existing
               : std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions/>\n");
  if (!document.setContent(QByteArray::fromStdString(text))) return std::nullopt;
  QDomElement actions = document.documentElement();
  if (actions.isNull()) {
    actions = document.createElement(QStringLiteral("actions"));
    document.appendChild(actions);
  }
  if (actions.tagName() != QStringLiteral("actions")) return std::nullopt;
  QDomElement ours;
  for (QDomElement action = actions.firstChildElement(QStringLiteral("action")); !action.isNull();
       action = action.nextSiblingElement(QStringLiteral("action"))) {
    if (is_ours(action)) {
      ours = action;
      break;
    }
  }
  if (places != nullptr) {
    const QDomElement fresh = thunar_action(document, *places);
    if (ours.isNull()) {
      actions.appendChild(fresh);
    } else {
      actions.replaceChild(fresh, ours);  // in place, so a second run changes nothing
    }
  } else if (ours.isNull()) {
    return existing;  // nothing of ours in it: left exactly as it is
  } else {
    actions.removeChild(ours);
    if (actions.firstChildElement(QStringLiteral("action")).isNull())
      return std::string{};  // only ours was there: the file goes
  }
  return document.toString(2).toStdString();
}

}  // namespace plat::shell
