/*
 * Shows one template as a description, an editable text and a read-only preview, and signals when
 * either editable field changes. Text passes through two converters: ShowTemplate and ShowPreview
 * turn stored line breaks into the LF the fields hold, and StoredText turns them back. The box
 * saves nothing itself; its owner reads Description and StoredText.
 */
#include "windows/records/TemplateDetailsBox.h"

#include "gateway/GatewayLine.h"
#include "widgets/FormControls.h"
#include "widgets/Windows1250TextEdit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Templates keep CR LF between lines; the text fields work with LF.
QString StoredLineBreaks(QString text)
{
    // Expects no CR in the text, as toPlainText gives it; a CR LF already there would come out as
    // CR CR LF.
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

QString ShownLineBreaks(QString text)
{
    // CR LF must go first: "a\r\nb\rc" becomes "a\nb\nc", while replacing single CRs first would
    // make two breaks out of the first one.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

TemplateDetailsBox::TemplateDetailsBox(QWidget* parent)
    : QGroupBox(QStringLiteral("Podrobnosti izbranega sporočila"), parent)
{
    setObjectName(QStringLiteral("SMSGroupBox"));
    setGeometry(248, 8, 313, 360);
    MakeLabel("LetnikLabel", {10, 22, 293, 18}, QStringLiteral("Kratek opis:"), this);
    m_description = MakeTextField("OpisEdit", {10, 40, 293, 22}, this);
    MakeLabel("SporociloLabel", {10, 68, 293, 18}, QStringLiteral("Sporočilo:"), this);
    auto* memo = Make<Windows1250TextEdit>("SporociloMemo", {10, 86, 293, 124}, this);
    // A template the gateway could not take as a message is refused as it is typed.
    memo->SetMaximumLength(kGatewayLineLimit, TextBeyondLineLimitMessage());
    m_text = memo;
    m_text->setEnabled(false);
    MakeLabel("PredogledLabel", {10, 216, 293, 18}, QStringLiteral("Predogled:"), this);
    m_preview = Make<QPlainTextEdit>("PredogledMemo", {10, 234, 293, 116}, this);
    m_preview->setReadOnly(true);
    connect(m_description, &QLineEdit::textChanged, this, &TemplateDetailsBox::DescriptionChanged);
    connect(m_text, &QPlainTextEdit::textChanged, this, &TemplateDetailsBox::TextChanged);
}

void TemplateDetailsBox::ShowTemplate(const QString& shortDesc, const QString& storedText)
{
    // Setting the fields emits their change signals too; when DescriptionChanged fires here, the
    // text is still the previous template's.
    m_description->setText(shortDesc);
    m_text->setPlainText(ShownLineBreaks(storedText));
}

QString TemplateDetailsBox::Description() const
{
    return m_description->text();
}

QString TemplateDetailsBox::StoredText() const
{
    return StoredLineBreaks(m_text->toPlainText());
}

void TemplateDetailsBox::ShowPreview(const QString& storedPreview)
{
    m_preview->setPlainText(ShownLineBreaks(storedPreview));
}

void TemplateDetailsBox::ClearAll()
{
    m_description->clear();
    m_text->clear();
    m_preview->clear();
}

void TemplateDetailsBox::SetEditable(bool editable)
{
    m_description->setEnabled(editable);
    m_text->setEnabled(editable);
}

bool TemplateDetailsBox::BothFilled() const
{
    // Only emptiness counts: a single space or a blank line passes as filled.
    return !m_description->text().isEmpty() && !m_text->document()->isEmpty();
}

void TemplateDetailsBox::FocusFirstField()
{
    m_description->setFocus(Qt::OtherFocusReason);
}
