#include "U_ERP_Auditoria.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>

bool LogAuditoriaAtivo = false;

// ---- audit ------------------------------------------------------------------------------------

void GravaLogAuditoria(const QString &texto, const QString &acao, const QString &tela)
{
    const QVariant ativa = RetornaConfiguracao(QStringLiteral("ativa_log_auditoria"));
    if (ativa.isNull() || ativa.toInt() != 0 || !LogAuditoriaAtivo)
        return;
    const QString usuario = UsuarioAtual();
    if (usuario == QLatin1String("ERP"))
        return;
    TDatabase *autonoma = TDatabase::DatabaseByName(QStringLiteral("Data_Base"))->Autonomous();
    TQuery q(QStringLiteral("Q_LogAuditoria"));
    q.SetDatabaseName(autonoma->DatabaseName());
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO erp.log_erp (usuario, data, form, action, observacao)\n"
        "VALUES (:USUARIO, date_trunc('second', clock_timestamp())::timestamp, :FORM, :ACTION, :LOG)"));
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
    q.ParamByName(QStringLiteral("FORM"))->SetAsString(tela);
    q.ParamByName(QStringLiteral("ACTION"))->SetAsString(acao);
    q.ParamByName(QStringLiteral("LOG"))->SetAsString(texto);
    TTransactionScope transacao(autonoma);
    q.ExecSQL();
    transacao.Commit();
}

bool PermiteAcao(const QString &, const QString &) { return true; }

// ---- preferences --------------------------------------------------------------------------------

namespace {

QList<TCheckBox *> CaixasDeMarcacao(QWidget *grupo)
{
    return grupo->findChildren<TCheckBox *>();
}

// Sections of an INI text: section -> key -> value, names compared ignoring case.
using Secoes = QHash<QString, QHash<QString, QString>>;

Secoes LeIni(const QString &texto)
{
    Secoes secoes;
    QString atual;
    const QStringList linhas = QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (const QString &bruta : linhas) {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')))
            continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            atual = linha.mid(1, linha.size() - 2).trimmed().toUpper();
            secoes[atual];
            continue;
        }
        const int igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && !atual.isNull())
            secoes[atual].insert(linha.left(igual).trimmed().toUpper(), linha.mid(igual + 1).trimmed());
    }
    return secoes;
}

// "True"/"False" in any case, or a number (0 false, others true); nothing for other texts.
std::optional<bool> TextoBooleano(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double numero = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (ok)
        return numero != 0;
    return std::nullopt;
}

}  // namespace

void GravaPreferenciasUsuario(const QString &tela, QWidget *grupo)
{
    QString texto;
    for (TCheckBox *caixa : CaixasDeMarcacao(grupo))
        texto += QStringLiteral("[%1]\r\nChecked=%2\r\n\r\n")
                     .arg(caixa->Name(), caixa->Checked() ? QStringLiteral("True") : QStringLiteral("False"));
    TQuery q(QStringLiteral("Q_GravaPreferencias"));
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO erp.preferencia_usuario (id_preferencia_usuario, username, form, preferencia)\n"
        "VALUES (nextval('erp.sq_preferencia_usuario'), :USUARIO, :FORM, :PREFERENCIA)\n"
        "ON CONFLICT (username, form) DO UPDATE SET preferencia = EXCLUDED.preferencia"));
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
    q.ParamByName(QStringLiteral("FORM"))->SetAsString(tela);
    q.ParamByName(QStringLiteral("PREFERENCIA"))->SetAsBytes(texto.toUtf8());
    q.ExecSQL();
}

void CarregaPreferenciasUsuario(const QString &tela, QWidget *grupo)
{
    TQuery q(QStringLiteral("Q_CarregaPreferencias"));
    q.SQL.SetText(QStringLiteral(
        "SELECT p.preferencia FROM erp.preferencia_usuario p WHERE p.username = :USUARIO AND p.form = :FORM"));
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
    q.ParamByName(QStringLiteral("FORM"))->SetAsString(tela);
    q.Open();
    const QByteArray preferencia = q.IsEmpty() ? QByteArray() : q.FieldByName(QStringLiteral("PREFERENCIA"))->AsBytes();
    q.Close();

    QFile arquivo(DiretorioTemporario() + tela + QStringLiteral(".INI"));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(preferencia) != preferencia.size())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo.fileName()));
    arquivo.close();
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1").arg(arquivo.fileName()));
    const Secoes secoes = LeIni(QString::fromUtf8(arquivo.readAll()));

    for (TCheckBox *caixa : CaixasDeMarcacao(grupo)) {
        const auto secao = secoes.constFind(caixa->Name().toUpper());
        if (secao == secoes.constEnd() || !secao->contains(QStringLiteral("CHECKED")))
            continue;
        if (const std::optional<bool> marcada = TextoBooleano(secao->value(QStringLiteral("CHECKED"))))
            caixa->SetChecked(*marcada);
    }
}

// ---- enabling -----------------------------------------------------------------------------------

namespace {

QString Classe(const QWidget *w) { return QString::fromLatin1(w->metaObject()->className()); }

// The controls directly inside `container`, in order (widgets that are part of a control, such
// as a grid's scroll bars, are not controls).
QList<QWidget *> Controles(QWidget *container)
{
    QList<QWidget *> lista;
    for (QObject *o : container->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            lista << w;
    return lista;
}

// The controls that a container holds (its own widgets apart).
int QuantidadeDeControles(QWidget *w)
{
    int n = 0;
    for (QWidget *filho : Controles(w))
        n += AsControl(filho) ? 1 : 0;
    return n;
}

bool EhEditSimples(const QWidget *w)
{
    const QString c = Classe(w);
    return c == QLatin1String("TEdit") || c == QLatin1String("TDBEdit");
}

bool EhOutroEdit(const QWidget *w)
{
    return AsControl(const_cast<QWidget *>(w)) &&
           (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w));
}

bool EhSeparador(const QWidget *w)
{
    auto *b = qobject_cast<const TToolButton *>(w);
    return b && (b->Style() == tbsSeparator || b->Style() == tbsDivider);
}

bool EhBotaoOuEscolha(const QWidget *w)
{
    if (EhSeparador(w))
        return false;
    return qobject_cast<const TButton *>(w) || qobject_cast<const TSpeedButton *>(w) ||
           qobject_cast<const TRadioGroup *>(w) || qobject_cast<const TCheckBox *>(w);
}

bool EhOutroHabilitavel(const QWidget *w)
{
    return qobject_cast<const TDBLookupComboBox *>(w) || qobject_cast<const TDBGrid *>(w);
}

void DefineSomenteLeitura(QWidget *w, bool somenteLeitura)
{
    if (auto *dados = dynamic_cast<TDBFieldControl *>(w))
        dados->SetReadOnly(somenteLeitura);
    else if (auto *edit = qobject_cast<TEdit *>(w))
        edit->SetReadOnly(somenteLeitura);
    else if (auto *memo = qobject_cast<TMemo *>(w))
        memo->SetReadOnly(somenteLeitura);
    else if (auto *data = qobject_cast<TDateEdit *>(w))
        data->SetReadOnly(somenteLeitura);
}

// One control of HabilitaEdicao.
void HabilitaUm(QWidget *w, bool habilita)
{
    TControlBase *c = AsControl(w);
    if (!c)
        return;
    if (EhEditSimples(w))
        DefineSomenteLeitura(w, !habilita);
    else if (EhOutroEdit(w) || EhBotaoOuEscolha(w) || EhOutroHabilitavel(w))
        c->SetEnabled(habilita);
}

void HabilitaEdicaoInterna(QWidget *container, bool habilita, const std::optional<int> &tag)
{
    for (QWidget *w : Controles(container)) {
        TControlBase *c = AsControl(w);
        if (!c) {
            // A plain widget that only lays controls out: the controls inside count.
            HabilitaEdicaoInterna(w, habilita, tag);
            continue;
        }
        if (tag) {
            if (habilita && c->Tag != *tag)
                continue;
            if (!habilita && c->Enabled())
                c->Tag = *tag;
        }
        if (!EhOutroEdit(w) && !Controles(w).isEmpty())
            HabilitaEdicaoInterna(w, habilita, tag);
        HabilitaUm(w, habilita);
    }
}

}  // namespace

void HabilitaEdicao(QWidget *container, bool habilita) { HabilitaEdicaoInterna(container, habilita, std::nullopt); }

void HabilitaEdicaoPorTag(QWidget *container, bool habilita, int tag)
{
    HabilitaEdicaoInterna(container, habilita, tag);
}

void HabilitaCampos(QWidget *container, int modo)
{
    const bool editavel = modo == 1;
    for (QWidget *w : Controles(container)) {
        if (QuantidadeDeControles(w) > 1) {
            HabilitaCampos(w, modo);
        } else if (EhEditSimples(w) || EhOutroEdit(w)) {
            HabilitaCampo(w, editavel);
        } else if (EhBotaoOuEscolha(w)) {
            AsControl(w)->SetEnabled(editavel);
        } else if (qobject_cast<TDBLookupComboBox *>(w) || qobject_cast<TDBComboBox *>(w)) {
            HabilitaCampo(w, editavel);
        }
    }
}

void HabilitaCampo(QWidget *controle, bool editavel)
{
    static const QStringList classes{QStringLiteral("TEdit"), QStringLiteral("TDBEdit"), QStringLiteral("TMemo"),
                                     QStringLiteral("TDBMemo"), QStringLiteral("TDateEdit"),
                                     QStringLiteral("TDBDateEdit"), QStringLiteral("TDBLookupComboBox"),
                                     QStringLiteral("TDBComboBox")};
    TControlBase *c = controle ? AsControl(controle) : nullptr;
    if (!c || !classes.contains(Classe(controle)))
        return;
    const bool memo = qobject_cast<TMemo *>(controle) != nullptr;
    if (editavel)
        c->SetEnabled(true);
    DefineSomenteLeitura(controle, !editavel);
    c->SetTabStop(editavel || memo);
    c->SetColor(editavel ? clWhite : clMenu);
}

void HabilitaControle(QWidget *controle, bool editavel) { HabilitaCampo(controle, editavel); }

void FocaControle(QWidget *controle)
{
    TForm *form = ParentFormOf(controle);
    QList<QWidget *> caminho;
    for (QWidget *w = controle; w && w != form; w = w->parentWidget())
        caminho.prepend(w);
    for (QWidget *w : caminho) {
        if (auto *aba = qobject_cast<TTabSheet *>(w)) {
            if (aba->PageControl())
                aba->PageControl()->SetActivePage(aba);
            continue;
        }
        TControlBase *c = AsControl(w);
        if (c && !c->IsContainer() && c->CanFocus())
            c->SetFocus();
    }
}

void OrganizaBotoesToolBar(TToolBar *toolbar)
{
    auto *layout = qobject_cast<QBoxLayout *>(toolbar->layout());
    if (!layout)
        return;
    QList<QWidget *> atuais;
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget *w = layout->itemAt(i)->widget())
            atuais << w;
    QList<QWidget *> ordem;
    for (int t = 0; t < atuais.size(); ++t) {
        for (QWidget *w : atuais) {
            TControlBase *c = AsControl(w);
            if (c && c->Tag == t) {
                if (c->Visible())
                    ordem << w;
                break;
            }
        }
    }
    for (QWidget *w : atuais)
        if (!ordem.contains(w))
            ordem << w;
    for (QWidget *w : atuais)
        layout->removeWidget(w);
    for (int i = 0; i < ordem.size(); ++i)
        layout->insertWidget(i, ordem[i]);
    layout->activate();
}
