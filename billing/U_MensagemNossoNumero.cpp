#include "U_MensagemNossoNumero.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"

#include <QBoxLayout>

QPointer<TF_MensagemNossoNumero> F_MensagemNossoNumero;

TF_MensagemNossoNumero::TF_MensagemNossoNumero(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_MensagemNossoNumero"));
    SetCaption(QStringLiteral("Limite da Faixa de Nosso Número atingido ..."));
    B_Ok = new TSpeedButton(ToolBar1, QStringLiteral("B_Ok"), QStringLiteral("&Ok"));
    B_Ok->OnClick = [this](TObject *) { Close(); };
    lblMensagem = new TLabel(this, QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    lblObservacao = new TLabel(this, QStringLiteral("lblObservacao"),
                               QStringLiteral("Observação: Caso não deseje visualizar esta mensagem até que se atualize \n"
                                              "a Faixa de números válidos, acesse o cadastro de Contas Correntes \n"
                                              "e desmarque a opção de \"Exibir aviso de término da faixa\"."));
    ClientLayout()->addWidget(lblMensagem, 1);
    ClientLayout()->addWidget(lblObservacao);
}

namespace {

void MostraMensagem(const QString &texto, const QVariant &conta)
{
    F_MensagemNossoNumero = new TF_MensagemNossoNumero(Application);
    F_MensagemNossoNumero->DoCreate();
    struct Libera {
        ~Libera()
        {
            if (F_MensagemNossoNumero)
                F_MensagemNossoNumero->Free();
        }
    } libera;
    F_MensagemNossoNumero->lblMensagem->SetCaption(texto);
    F_MensagemNossoNumero->SeqNumeroConta = conta;
    F_MensagemNossoNumero->ShowModal();
}

QString Numero(double v) { return QString::number(qint64(v)); }

}  // namespace

bool AcabouFaixaNN(const QVariant &CodigoBanco, const QVariant &SeqContaCorrente)
{
    TQuery q(QStringLiteral("Q_NossoNumero"));
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG#4405*/ NVL(B.TIPO_NUMERACAO_BOLETO, 'B') TIPO_NUMERACAO_BOLETO,\n"
        "       NVL(CASE NVL(B.TIPO_NUMERACAO_BOLETO, 'B') WHEN 'B' THEN B.NUMERO_BOLETO WHEN 'C' THEN C.NUMERO_BOLETO END, 0)"
        " NUMERO_BOLETO,\n"
        "       B.NOME NOME_BANCO, C.NUMERO_CONTA || '-' || C.DIGITO || '(' || C.NOME || ')' NOME_CONTA,\n"
        "       C.NOSSO_NUMERO_INI, C.NOSSO_NUMERO_FIM, C.FLAG_MENSAGEM, NVL(C.QUANTIDADE_RESTA_MSG, 0) QUANTIDADE_RESTA_MSG\n"
        "FROM ERP_FIN.BANCO B\n"
        "JOIN ERP_FIN.CONTA_CORRENTE C ON C.CODIGO_BANCO = B.CODIGO_BANCO\n"
        "LEFT JOIN ERP_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA\n"
        "WHERE B.CODIGO_BANCO = :CODIGO_BANCO AND C.SEQUENCIAL_CONTA_CORRENTE = :SEQ_NUMERO_CONTA"));
    double numero = 0, fim = 0, resta = 0;
    int flag = 0;
    QString tipo, banco, conta;
    try {
        q.ParamByName(QStringLiteral("CODIGO_BANCO"))->SetAsVariant(CodigoBanco);
        q.ParamByName(QStringLiteral("SEQ_NUMERO_CONTA"))->SetAsVariant(SeqContaCorrente);
        q.Open();
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("NOSSO_NUMERO_FIM"))->IsNull())
            return false;
        numero = q.FieldByName(QStringLiteral("NUMERO_BOLETO"))->AsFloat();
        fim = q.FieldByName(QStringLiteral("NOSSO_NUMERO_FIM"))->AsFloat();
        resta = q.FieldByName(QStringLiteral("QUANTIDADE_RESTA_MSG"))->AsFloat();
        flag = q.FieldByName(QStringLiteral("FLAG_MENSAGEM"))->AsInteger();
        tipo = q.FieldByName(QStringLiteral("TIPO_NUMERACAO_BOLETO"))->AsString();
        banco = q.FieldByName(QStringLiteral("NOME_BANCO"))->AsString();
        conta = q.FieldByName(QStringLiteral("NOME_CONTA"))->AsString();
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Não foi possível verificar a faixa de nosso-número: ") + e.Message(), mtWarning, {mbOK});
        return true;
    }
    const double proximo = numero + 1;
    const QString linhas = QStringLiteral("\rNosso-Número:  Atual  -> %1 Limite -> %2\rEntre em contato com o Banco %3, para "
                                          "obter uma nova faixa.")
                               .arg(Numero(proximo), Numero(fim), banco);
    const bool porBanco = tipo == QLatin1String("B");
    if (fim <= proximo) {
        MostraMensagem(QStringLiteral("A faixa de nosso-número ")
                           + (porBanco ? QStringLiteral("acabou!") : QStringLiteral("da conta corrente %1 acabou!").arg(conta))
                           + linhas,
                       SeqContaCorrente);
        return fim < proximo;
    }
    if (fim <= numero + resta && flag == 1)
        MostraMensagem(QStringLiteral("A faixa de nosso-número atual ")
                           + (porBanco ? QStringLiteral("está acabando!!")
                                       : QStringLiteral("da conta corrente %1 está acabando!!").arg(conta))
                           + linhas,
                       SeqContaCorrente);
    return false;
}
