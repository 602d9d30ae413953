#include "U_Nota_Entrada_ExportarXml.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExportacaoXmlNota.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "ToolEdit.h"
#include "U_ERP_Sessao.h"

#include <QHBoxLayout>
#include <functional>

TF_Nota_Entrada_ExportarXml::TF_Nota_Entrada_ExportarXml(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_Nota_Entrada_ExportarXml"));
    SetCaption(QStringLiteral("Exportar XML"));
    B_Grava = new TSpeedButton(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Exportar"));
    B_Grava->SetHint(QStringLiteral("Exportar XML para a Caminho configurado nos Parâmetros Fiscais"));
    b_SelecionarTodos = new TSpeedButton(ToolBar1, QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = new TSpeedButton(ToolBar1, QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = new TSpeedButton(ToolBar1, QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"));
    auto *barra = new QHBoxLayout;
    barra->addWidget(new TLabel(this, QString(), QStringLiteral("Empresa")));
    Combo_Empresa = new TComboBox(this, QStringLiteral("Combo_Empresa"));
    Combo_Empresa->setMinimumWidth(260);
    barra->addWidget(Combo_Empresa);
    barra->addWidget(new TLabel(this, QString(), QStringLiteral("Entrada")));
    DataInicialEd = new TDateEdit(this, QStringLiteral("DataInicialEd"));
    DataFinalEd = new TDateEdit(this, QStringLiteral("DataFinalEd"));
    barra->addWidget(DataInicialEd);
    barra->addWidget(new TLabel(this, QString(), QStringLiteral("a")));
    barra->addWidget(DataFinalEd);
    barra->addWidget(new TLabel(this, QString(), QStringLiteral("Caminho")));
    lbCaminho = new TLabel(this, QStringLiteral("lbCaminho"), QString());
    barra->addWidget(lbCaminho, 1);
    ClientLayout()->addLayout(barra);
    Q_Nota_Entrada.SQL.SetText(QStringLiteral(
        "SELECT n.sequencial_nota_entrada, n.codigo_empresa, coalesce(m.codigo, mc.codigo) AS codigo_modelo_documento,\n"
        "       n.especie, n.serie, n.nota_entrada, n.situacao, n.data_emissao, n.data_entrada, n.valor_total,\n"
        "       n.chave_acesso AS chave, coalesce(f.codigo_fornecedor, n.codigo_cliente) AS remetente,\n"
        "       coalesce(f.razao_social, c.razao_social) AS razao_social,\n"
        "       CASE WHEN coalesce(n.importada, 0) = 1 THEN 'Sim' ELSE 'Não' END AS importada\n"
        "  FROM erp_mat.nota_entrada n\n"
        "  JOIN erp_fis.mde_xmlnfe x ON x.chave = n.chave_acesso\n"
        "  LEFT JOIN erp_mat.categoria_nota_entrada cat ON cat.sequencial_categoria_entrada = n.sequencial_categoria_entrada\n"
        "  LEFT JOIN erp_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = n.id_modelo_documento_efd\n"
        "  LEFT JOIN erp_fis.modelo_documento_efd mc ON mc.id_modelo_documento_efd = cat.id_modelo_documento_efd\n"
        "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor AND coalesce(f.cgc, '') <> ''\n"
        "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
        " WHERE (n.codigo_empresa = :EMPRESA OR (:EMPRESA = 0 AND n.codigo_empresa IN\n"
        "        (SELECT codigo_empresa FROM erp.empresas_permitidas)))\n"
        "   AND n.data_entrada::date BETWEEN :INICIAL AND :FINAL\n"
        "   AND n.origem IN ('M', 'D', 'R', 'A')\n"
        "   AND NOT EXISTS (SELECT 1 FROM erp_ven.devolucao_cliente d WHERE d.sequencial_nota_entrada = n.sequencial_nota_entrada)\n"
        " ORDER BY n.data_entrada, n.nota_entrada"));
    DS_Nota_Entrada.SetDataSet(&Q_Nota_Entrada);
    view_NotasEntrada = new TDBGrid(this, QStringLiteral("view_NotasEntrada"));
    view_NotasEntrada->SetDataSource(&DS_Nota_Entrada);
    view_NotasEntrada->SetReadOnly(true);
    view_NotasEntrada->SetOptions(view_NotasEntrada->Options() << dgRowSelect);
    view_NotasEntrada->OnGetCellColors = [this](TObject *, int linha, TColumn *, TColor &fundo, TColor &fonte) {
        if (Marcadas.contains(view_NotasEntrada->ValueAt(linha, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toLongLong())) {
            fundo = clNavy;
            fonte = clWhite;
        }
    };
    view_NotasEntrada->OnDblClick = [this](TObject *) { MarcaAtual(); };
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"CODIGO_EMPRESA", "Emp."}, {"CODIGO_MODELO_DOCUMENTO", "Mod."}, {"ESPECIE", "Esp."}, {"SERIE", "Série"},
             {"NOTA_ENTRADA", "Documento"}, {"SITUACAO", "Situação"}, {"REMETENTE", "Remetente"},
             {"RAZAO_SOCIAL", "Razão Social"}, {"DATA_EMISSAO", "Emissão"}, {"DATA_ENTRADA", "Entrada"},
             {"VALOR_TOTAL", "Valor Total"}, {"CHAVE", "Chave de Acesso"}, {"IMPORTADA", "Importada"}})
        view_NotasEntrada->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
    ClientLayout()->addWidget(view_NotasEntrada, 1);
    B_Grava->OnClick = [this](TObject *s) { B_GravaClick(s); };
    auto todas = [this](const std::function<bool(bool)> &marca) {
        for (int l = 0; l < Q_Nota_Entrada.RecordCount(); ++l) {
            const qint64 n = view_NotasEntrada->ValueAt(l, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toLongLong();
            if (marca(Marcadas.contains(n)))
                Marcadas.insert(n);
            else
                Marcadas.remove(n);
        }
        view_NotasEntrada->viewport()->update();
    };
    b_SelecionarTodos->OnClick = [todas](TObject *) { todas([](bool) { return true; }); };
    b_DesmarcarTodos->OnClick = [todas](TObject *) { todas([](bool) { return false; }); };
    b_InverterSelecao->OnClick = [todas](TObject *) { todas([](bool m) { return !m; }); };
    Combo_Empresa->OnChange = [this](TObject *) { AbreNotas(); };
    DataInicialEd->OnExit = [this](TObject *) { AtualizaDados(); };
    DataFinalEd->OnExit = [this](TObject *) { AtualizaDados(); };
    resize(1100, 520);
}

TF_Nota_Entrada_ExportarXml::~TF_Nota_Entrada_ExportarXml() { view_NotasEntrada->SetDataSource(nullptr); }

qint64 TF_Nota_Entrada_ExportarXml::Empresa() const
{
    const int i = Combo_Empresa->ItemIndex();
    return i < 0 ? 0 : Combo_Empresa->itemData(i).toLongLong();
}

void TF_Nota_Entrada_ExportarXml::AtualizaDados()
{
    TQuery e;
    e.SQL.SetText(QStringLiteral(
        "SELECT 0 AS codigo_empresa, '<Todas>' AS nome, '' AS caminho_base\n"
        "UNION ALL\n"
        "SELECT e.codigo_empresa, '(' || erp.codigo_empresa_texto(e.codigo_empresa) || ') ' || e.razao_social,\n"
        "       coalesce(pl.caminho_base, '')\n"
        "  FROM erp_fis.empresa e LEFT JOIN erp_fis.parametro_livros pl ON pl.codigo_empresa = e.codigo_empresa\n"
        " WHERE erp.permissao_empresa(e.codigo_empresa) = 1\n"
        " ORDER BY 2"));
    e.Open();
    const QSignalBlocker bloqueio(Combo_Empresa);
    Combo_Empresa->clear();
    int atual = 0;
    for (; !e.Eof(); e.Next()) {
        if (e.Fields[0]->AsLargeInt() == EmpresaInicial)
            atual = Combo_Empresa->count();
        Combo_Empresa->addItem(e.Fields[1]->AsString(), e.Fields[0]->AsLargeInt());
        Combo_Empresa->setItemData(Combo_Empresa->count() - 1, e.Fields[2]->AsString(), Qt::ToolTipRole);
    }
    Combo_Empresa->SetItemIndex(atual);
    AbreNotas();
}

void TF_Nota_Entrada_ExportarXml::AbreNotas()
{
    const int i = Combo_Empresa->ItemIndex();
    lbCaminho->SetCaption(i < 0 ? QString() : Combo_Empresa->itemData(i, Qt::ToolTipRole).toString());
    Q_Nota_Entrada.Close();
    Q_Nota_Entrada.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(Empresa());
    Q_Nota_Entrada.ParamByName(QStringLiteral("INICIAL"))->SetAsDate(DateOf(DataInicialEd->Date()));
    Q_Nota_Entrada.ParamByName(QStringLiteral("FINAL"))->SetAsDate(DateOf(DataFinalEd->Date()));
    Q_Nota_Entrada.Open();
    Marcadas.clear();
}

void TF_Nota_Entrada_ExportarXml::MarcaAtual()
{
    if (Q_Nota_Entrada.IsEmpty())
        return;
    const qint64 n = Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    if (!Marcadas.remove(n))
        Marcadas.insert(n);
    view_NotasEntrada->viewport()->update();
}

void TF_Nota_Entrada_ExportarXml::B_GravaClick(TObject *)
{
    QList<qint64> notas;
    for (int l = 0; l < Q_Nota_Entrada.RecordCount(); ++l) {
        const qint64 n = view_NotasEntrada->ValueAt(l, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toLongLong();
        if (Marcadas.contains(n))
            notas << n;
    }
    if (notas.isEmpty()) {
        MessageDlg(QStringLiteral("Não há notas fiscais selecionadas."), mtInformation, {mbOK});
        return;
    }
    const QString caminho = lbCaminho->Caption().trimmed();
    if (Empresa() == 0 || caminho.isEmpty()) {
        MessageDlg(QStringLiteral("É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros Fiscais."),
                   mtInformation, {mbOK});
        return;
    }
    if (MessageDlg(QStringLiteral("Deseja exportar o arquivo XML das Notas selecionadas?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return;
    try {
        notaentrada::ExportaXmlNotas(Q_Nota_Entrada.Database(), Empresa(), notas);
    } catch (const Exception &e) {
        Marcadas.clear();
        MessageDlg(e.Message(), mtError, {mbOK});
        return;
    }
    Marcadas.clear();
    view_NotasEntrada->viewport()->update();
    MessageDlg(QStringLiteral("Arquivos exportados com sucesso no caminho \"") + caminho + QStringLiteral("\"!"), mtInformation,
               {mbOK});
}

void AbreExportacaoXmlNotas(QObject *owner, qint64 empresa)
{
    auto *f = CreateForm<TF_Nota_Entrada_ExportarXml>(owner);
    f->EmpresaInicial = empresa;
    const TDateTime hoje = DateOf(DataHoraServidor());
    f->DataInicialEd->SetDate(hoje);
    f->DataFinalEd->SetDate(hoje);
    f->AtualizaDados();
    f->ShowModal();
    f->Free();
}
