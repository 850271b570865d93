// The shredder page: shredding and its progress window on or off; Apply also saves the settings.
#pragma once

#include "pages/OptionPage.h"

class CWindowShredder : public COptionPage {
  public:
    explicit CWindowShredder(const PageContext& context);

    void Apply() override;
    void Reset() override;

  protected:
    void OnOpen() override;
    void OnCheckBox(int controlId) override;

  private:
    void EnableProgressBox() const;
};
