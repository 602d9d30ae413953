#include "U_Erro.h"

#include "Mensagens.h"

#include "Buttons.h"
#include "C_Global_Form.h"
#include "ErroBanco.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TQuery.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

TF_Erro *F_Erro = nullptr;

namespace {

void ExecutaBloco(const QStringList &linhas)
{
    TQuery q(QStringLiteral("Q_Bloco"));
    q.SQL.Assign(linhas);
    q.ExecSQL();
}

}  // namespace

TF_Erro::TF_Erro(QObject *AOwner) : TForm(AOwner), Q_Mensagem(std::make_unique<TQuery>(QStringLiteral("Q_Mensagem")))
{
    SetName(QStringLiteral("F_Erro"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(460, 220);
    auto *layout = new QVBoxLayout(this);
    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->SetReadOnly(true);
    Memo1->SetWordWrap(true);
    layout->addWidget(Memo1, 1);
    auto *linha = new QHBoxLayout;
    linha->addStretch(1);
    SpeedButton1 = new TSpeedButton(this, QStringLiteral("SpeedButton1"));
    SpeedButton1->setFixedSize(80, 26);
    linha->addWidget(SpeedButton1);
    layout->addLayout(linha);

    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    Fechar1 = PopupMenu1->Add(QStringLiteral("Fechar1"), {});
    Copiarinformaestcnicas1 = PopupMenu1->Add(QStringLiteral("Copiarinformaestcnicas1"), {});
    SetPopupMenu(PopupMenu1);
    Memo1->SetPopupMenu(PopupMenu1);
    TraduzTextos();

    // The focus rests in the read-only text: Return presses "OK", Escape closes the window.
    SetKeyPreview(true);
    OnKeyDown = [this](TObject *, WORD &Key, TShiftState) {
        if (Key == VK_RETURN) {
            Key = 0;
            SpeedButton1Click(SpeedButton1);
        } else if (Key == VK_ESCAPE) {
            Key = 0;
            Close();
        }
    };

    SpeedButton1->OnClick = Handler(this, &TF_Erro::SpeedButton1Click);
    Fechar1->OnClick = Handler(this, &TF_Erro::SpeedButton1Click);
    Copiarinformaestcnicas1->OnClick = Handler(this, &TF_Erro::Copiarinformaestcnicas1Click);
}

TF_Erro::~TF_Erro()
{
    if (F_Erro == this)
        F_Erro = nullptr;
}

void TF_Erro::TraduzTextos()
{
    SetCaption(QCoreApplication::translate("TF_Erro", "Mensagem"));
    SpeedButton1->SetCaption(QCoreApplication::translate("TF_Erro", "&OK"));
    Fechar1->SetCaption(QCoreApplication::translate("TF_Erro", "Fechar"));
    Copiarinformaestcnicas1->SetCaption(QCoreApplication::translate("TF_Erro", "Copiar informações técnicas"));
}

void TF_Erro::Translate(TObject *, const Exception &E)
{
    SincronizaIdiomaFormsBase();
    if (!E.Message().contains(QLatin1String("CTB_ONLINE"))) {
        // The server's own text of a statement it refused is English and technical: the user
        // reads what failed in the session's language, the server's text as its detail.
        if (const QString texto = MensagemErroBanco(E); !texto.isEmpty()) {
            const auto &banco = static_cast<const EDatabaseError &>(E);
            sMensagemTecnica = banco.ServerText().isEmpty() ? banco.Message() : banco.ServerText();
            Memo1->SetText(texto);
            ShowModal();
            return;
        }
        MostraErroComum(E.Message());
        return;
    }
    if (!MostraInconsistencias())
        MostraErroComum(E.Message());
}

void TF_Erro::MostraErroComum(const QString &mensagem)
{
    sMensagemTecnica = mensagem;
    Q_Mensagem->Close();
    Q_Mensagem->SQL.SetText(QStringLiteral("SELECT erp.pkg_erro__mensagem_erro(:MENSAGEM) AS mensagem"));
    Q_Mensagem->ParamByName(QStringLiteral("MENSAGEM"))->SetAsString(MensagemParaUsuario(mensagem));
    Q_Mensagem->Open();
    Memo1->SetText(Q_Mensagem->FieldByName(QStringLiteral("MENSAGEM"))->AsString());
    Q_Mensagem->Close();
    ShowModal();
}

bool TF_Erro::MostraInconsistencias()
{
    ExecutaBloco({QStringLiteral("SELECT erp_fis.pkg_inconsistencia_contabil__grava_inconsistencia()")});
    // Whatever happens to the list: release it, reset the accounting's state and empty the table.
    const auto limpa = [] {
        if (TF_ProcessarContabilizacaoInconsistencia *lista = F_ProcessarContabilizacaoInconsistencia) {
            F_ProcessarContabilizacaoInconsistencia = nullptr;
            lista->Free();
        }
        ExecutaBloco({QStringLiteral("SELECT erp_fis.pkg_inconsistencia_contabil__zera_inconsistencia()")});
        ExecutaBloco({QStringLiteral("DELETE FROM erp_fis.inconsistencia_contabilizacao")});
    };
    bool registradas = false;
    try {
        F_ProcessarContabilizacaoInconsistencia =
            CreateForm<TF_ProcessarContabilizacaoInconsistencia>(Application);
        TQuery *consulta = F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
        consulta->Close();
        consulta->Open();
        registradas = !consulta->IsEmpty();
        if (registradas)
            F_ProcessarContabilizacaoInconsistencia->ShowModal();
    } catch (...) {
        limpa();
        throw;
    }
    limpa();
    return registradas;
}

void TF_Erro::SpeedButton1Click(TObject *) { SetModalResult(mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(TObject *)
{
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"), Memo1->Text(), QString(),
                             QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QGuiApplication::clipboard()->setText(linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void InstalaTratadorErros()
{
    Application->OnException = [](TObject *Sender, const Exception &E) {
        if (F_Erro && !F_Erro->isVisible())
            F_Erro->Translate(Sender, E);
        else
            Application->ShowException(E);
    };
}
