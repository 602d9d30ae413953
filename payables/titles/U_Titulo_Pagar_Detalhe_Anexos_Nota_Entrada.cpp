#include "U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include <QBoxLayout>

#include "AnexosTitulo.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "TField.h"

QString AbreAnexoConfirmando(qint64 id, bool daNota, const QString &nome)
{
    if (ArquivoExecutavel(nome) &&
        MessageDlg(QStringLiteral("Atenção! O arquivo \"%1\" é um programa ou script e pode executar comandos neste "
                                  "computador. Deseja realmente abri-lo?").arg(nome),
                   mtWarning, {mbYes, mbNo}, 0, mbNo) != mrYes)
        return {};
    return AbreAnexo(id, daNota);
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QObject *AOwner)
    : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"));
    SetCaption(QStringLiteral("Titulo Pagar Detalhe Anexos Nota Entrada"));
    Q_NotaEntradaAnexos.SetName(QStringLiteral("Q_NotaEntradaAnexos"));
    Q_NotaEntradaAnexos.SQL.SetText(SqlAnexosNotaEntrada());
    DS_NotaEntradaAnexos.SetDataSet(&Q_NotaEntradaAnexos);
    cxGridAnexos = new TDBGrid(this, QStringLiteral("cxGridAnexos"));
    cxGridAnexos->SetDataSource(&DS_NotaEntradaAnexos);
    cxGridAnexos->SetReadOnly(true);
    cxGridAnexos->AddColumn(QStringLiteral("ORIGEM"), QStringLiteral("Origem"));
    cxGridAnexos->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
    TColumn *arquivo = cxGridAnexos->AddColumn(QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Arquivo"));
    cxGridAnexos->OnCellClick = [this, arquivo](TColumn *coluna) {
        if (coluna == arquivo)
            AbreArquivoAtual();
    };
    ClientLayout()->addWidget(cxGridAnexos, 1);
    resize(720, 320);
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada()
{
    cxGridAnexos->SetDataSource(nullptr);
}

bool TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::ListaAnexos(qint64 sequencialNotaEntrada)
{
    Q_NotaEntradaAnexos.Close();
    Q_NotaEntradaAnexos.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(sequencialNotaEntrada);
    Q_NotaEntradaAnexos.Open();
    return !Q_NotaEntradaAnexos.IsEmpty();
}

QString TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreArquivoAtual()
{
    if (!Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty())
        return {};
    return AbreAnexoConfirmando(Q_NotaEntradaAnexos.FieldByName(QStringLiteral("ID_ANEXO"))->AsLargeInt(),
                                Q_NotaEntradaAnexos.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("N"),
                                Q_NotaEntradaAnexos.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString());
}
