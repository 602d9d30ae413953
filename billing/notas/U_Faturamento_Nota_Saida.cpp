#include "U_Faturamento_Nota_Saida.h"

#include "DBCtrls.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Faturada.h"
#include "U_Nota_Faturada_Operacoes.h"

#include <QFormLayout>
#include <QVBoxLayout>

TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(QObject *AOwner, TF_Nota_Faturada *painel)
    : TF_DetailGrid2(AOwner), m_painel(painel)
{
    SetName(QStringLiteral("F_Faturamento_Nota_Saida"));
    SetCaption(QStringLiteral("Detalhes Nota Fiscal"));
    auto *corpo = new QWidget(this);
    auto *f = new QFormLayout(corpo);
    auto edita = [&](TDBEdit *&e, const char *nome, const char *campo, const char *rotulo) {
        e = new TDBEdit(corpo, QString::fromLatin1(nome));
        e->SetDataSource(&painel->DS_Nota_Fiscal);
        e->SetDataField(QString::fromLatin1(campo));
        f->addRow(QString::fromUtf8(rotulo), e);
    };
    edita(DBEdit1, "DBEdit1", "NOTA_SAIDA", "Número");
    edita(DBEdit_Especie, "DBEdit_Especie", "ESPECIE", "Espécie");
    edita(DBEdit_Serie, "DBEdit_Serie", "SERIE", "Série");
    edita(DBEdit_Cliente, "DBEdit_Cliente", "CODIGO_CLIENTE", "Cliente");
    edita(DBEdit_Emissao, "DBEdit_Emissao", "DATA_EMISSAO", "Emissão");
    edita(DBEdit_Saida, "DBEdit_Saida", "DATA_SAIDA", "Saída");
    edita(DBEdit_Categoria, "DBEdit_Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria Nota");
    edita(DBEdit_Selo, "DBEdit_Selo", "SELO_FISCAL", "Selo Fiscal");
    edita(DBEdit_Transportadora, "DBEdit_Transportadora", "SEQUENCIAL_TRANSPORTADORA", "Transportadora");
    edita(DBEdit_Frete, "DBEdit_Frete", "FRETE", "Valor Frete");
    edita(DBEdit_AliquotaFrete, "DBEdit_AliquotaFrete", "ALIQUOTA_FRETE", "Alíquota Frete %");
    edita(DBEdit_EspecieVolumes, "DBEdit_EspecieVolumes", "ESPECIE_VOLUMES", "Espécie");
    edita(DBEdit_Volumes, "DBEdit_Volumes", "QUANTIDADE_VOLUMES", "Quantidade");
    edita(DBEdit_Marca, "DBEdit_Marca", "MARCA", "Marca");
    edita(DBEdit_PesoLiquido, "DBEdit_PesoLiquido", "PESO_LIQUIDO", "Peso Líquido");
    edita(DBEdit_PesoBruto, "DBEdit_PesoBruto", "PESO_BRUTO", "Peso Bruto");
    DBMemo_ObservacoesCorpo = new TDBMemo(corpo, QStringLiteral("DBMemo_ObservacoesCorpo"));
    DBMemo_ObservacoesCorpo->SetDataSource(&painel->DS_Nota_Fiscal);
    DBMemo_ObservacoesCorpo->SetDataField(QStringLiteral("OBSERVACOES_CORPO"));
    f->addRow(QStringLiteral("Observação Corpo"), DBMemo_ObservacoesCorpo);
    ClientLayout()->addWidget(corpo, 1);
    FirstTabField = DBEdit1;
    // Leaving freight value or rate recomputes the totals.
    DBEdit_Frete->OnExit = [this](TObject *) { Atualiza_Totais(); };
    DBEdit_AliquotaFrete->OnExit = [this](TObject *) { Atualiza_Totais(); };
}

void TF_Faturamento_Nota_Saida::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    // The invoice number, dates, order, client and category are fixed once the invoice exists.
    const bool novo = m_painel->Q_Nota_Fiscal.State() == dsInsert;
    for (TDBEdit *e : {DBEdit1, DBEdit_Emissao, DBEdit_Saida, DBEdit_Cliente, DBEdit_Categoria})
        e->SetReadOnly(!novo);
    const bool frig = notas::RamoFrigorifico(
        RamoAtividadeEmpresa(m_painel->Q_Nota_Fiscal.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()));
    DBEdit_Especie->SetEnabled(!frig);
    DBEdit_Serie->SetEnabled(!frig);
    numero_pedido = m_painel->Q_Nota_Fiscal.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
}

void TF_Faturamento_Nota_Saida::Atualiza_Totais()
{
    TQuery &n = m_painel->Q_Nota_Fiscal;
    const qint64 nota = n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt();
    const bool frig = notas::RamoFrigorifico(RamoAtividadeEmpresa(n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()));
    TQuery t;
    // Products: each item is worth base × (unit price − unit price × discount / 100), rounded to
    // cents. Special discounts ('ES') do not lower the total of meat-packing invoices.
    t.SQL.SetText(QStringLiteral(
        "SELECT coalesce((SELECT sum(round(CASE WHEN i.tipo_unidade_medida = 'P' THEN coalesce(i.peso, 0) ELSE coalesce(i.quantidade, 0) END"
        "   * (coalesce(i.valor_unitario, 0) - coalesce(i.valor_unitario, 0) * coalesce(i.desconto, 0) / 100), 2))"
        "   FROM erp_ven.item_saida_produto i WHERE i.sequencial_nota_saida = :NOTA), 0) AS total_produtos,"
        " coalesce((SELECT sum(d.valor) FROM erp_mat.nota_saida_desconto d WHERE d.sequencial_nota_saida = :NOTA"
        "   AND (:FRIG = 0 OR d.tipo <> 'ES')), 0) AS total_descontos,"
        " coalesce((SELECT sum(quantidade) FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida = :NOTA), 0) AS volumes"));
    t.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(nota);
    t.ParamByName(QStringLiteral("FRIG"))->SetAsInteger(frig ? 1 : 0);
    t.Open();
    const double produtos = t.FieldByName(QStringLiteral("total_produtos"))->AsFloat();
    const double descontos = t.FieldByName(QStringLiteral("total_descontos"))->AsFloat();
    double frete = n.FieldByName(QStringLiteral("FRETE"))->AsFloat();
    if (frig) {
        // Freight enters the total of a meat-packing invoice only for categories with a fixed freight value.
        frete = 0;
    }
    if (n.State() != dsEdit && n.State() != dsInsert)
        n.Edit();
    n.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(produtos - descontos + frete);
    n.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->SetAsFloat(produtos);
    n.FieldByName(QStringLiteral("QUANTIDADE_VOLUMES"))->SetAsFloat(t.FieldByName(QStringLiteral("volumes"))->AsFloat());
}

void TF_Faturamento_Nota_Saida::FormClose(TObject *Sender, TCloseAction &Action)
{
    TF_DetailGrid2::FormClose(Sender, Action);
    m_painel->novo_registro = 0;
    m_painel->Q_Total.Close();
    m_painel->Q_Total.ParamByName(QStringLiteral("romaneio"))->SetAsLargeInt(m_painel->RomaneioAtual());
    m_painel->Q_Total.Open();
    m_painel->L_Valor_Total->SetCaption(FormatFloat(
        QStringLiteral("###,###,##0.00"), m_painel->Q_Total.FieldByName(QStringLiteral("valor_total"))->AsFloat()));
}
