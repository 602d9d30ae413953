#include "U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "C_EntryGrid2.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "TField.h"
#include "VencimentosNota.h"

#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <algorithm>

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(QObject *AOwner)
    : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Titulo_Adiantamento"));
    SetCaption(QStringLiteral("Titulo Adiantamento"));
    SpeedButton1 = new TSpeedButton(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("Adiciona no Vencimento"));
    SpeedButton1->OnClick = [this](TObject *s) { SpeedButton1Click(s); };
    Q_Titulo_Adiantamento.SetName(QStringLiteral("Q_Titulo_Adiantamento"));
    Q_Titulo_Adiantamento.SQL.SetText(notaentrada::SqlTitulosAdiantamento());
    DS_Titulo_Adiantamento.SetDataSet(&Q_Titulo_Adiantamento);
    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(&DS_Titulo_Adiantamento);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() << dgRowSelect << dgMultiSelect);
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"CODIGO_EMPRESA", "Empresa"}, {"DATA_EMISSAO", "Data Emissão"}, {"NUMERO_TITULO", "Número Título"},
             {"DESCRICAO_ORIGEM", "Origem"}, {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor Título"},
             {"VALOR_ABERTO", "Valor Aberto"}, {"RESSARCIMENTO_ABERTO", "Ressarcimento em Aberto"},
             {"DATA_BAIXA", "Data Liquidação"}, {"CODIGO_FORNECEDOR", "Fornecedor"}, {"RAZAO_SOCIAL", "Razão Social"}})
        DBGrid1->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
    DBGrid1->OnTitleClick = [this](TColumn *c) { OrdenaGridTituloAscendente(DBGrid1, c); };
    ClientLayout()->addWidget(DBGrid1, 1);
    resize(1000, 420);
}

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::~TF_Nota_Entrada_Detalhe_Titulo_Adiantamento()
{
    DBGrid1->SetDataSource(nullptr);
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::Abre()
{
    Q_Titulo_Adiantamento.Close();
    Q_Titulo_Adiantamento.ParamByName(QStringLiteral("CGC_FORNECEDOR"))->SetAsString(CgcFornecedor);
    Q_Titulo_Adiantamento.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(CodigoEmpresa);
    Q_Titulo_Adiantamento.Open();
    for (const char *c : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"})
        if (TField *f = Q_Titulo_Adiantamento.FindField(QString::fromLatin1(c)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::SpeedButton1Click(TObject *)
{
    QList<int> linhas;
    for (const QModelIndex &i : DBGrid1->selectionModel()->selectedRows())
        linhas << i.row();
    if (linhas.isEmpty()) {
        MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"), mtError, {mbOK});
        DBGrid1->SetFocus();
        return;
    }
    std::sort(linhas.begin(), linhas.end());
    QList<qint64> titulos;
    for (int l : linhas)
        titulos << DBGrid1->ValueAt(l, QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).toLongLong();
    QString erro;
    try {
        notaentrada::VinculaAdiantamentos(Q_Titulo_Adiantamento.Database(), SequencialNotaEntrada, titulos);
    } catch (const Exception &e) {
        erro = e.Message();
    }
    Abre();
    if (AoVincular)
        AoVincular();
    if (!erro.isEmpty())
        MessageDlg(erro, mtError, {mbOK});
}
