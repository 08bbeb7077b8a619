#pragma once
// The application object of the form texts: its title (the caption of
// ShowMessage and of the exception display) and its icon.
#include <QIcon>
#include <string>

class TApplication {
 public:
  std::string Name() const { return "Application"; }
  std::string Title() const { return title_; }
  void SetTitle(const std::string& title);
  QIcon Icon() const { return icon_; }
  void SetIcon(const QIcon& icon);

 private:
  std::string title_ = "Norvane";
  QIcon icon_;
};

TApplication& Application();
